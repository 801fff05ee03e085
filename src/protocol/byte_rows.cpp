/*
 * Converts between field values and buffer cells. Encode and Decode map a value to the number that
 * travels and back. Get_Number and Put_Number split that number into bytes in either order. Cell
 * reads out-of-range positions as 255, and Checksum builds on it.
 */
#include "protocol/byte_rows.h"

#include "core/text_value.h"

namespace protocol {

std::int64_t Encode(Encoding how, double value) {
    switch (how) {
        case Encoding::Minus_One:
            // For example, 8 travels as 7, and Decode adds the 1 back.
            return Whole_Number(value) - 1;
        case Encoding::Zero_Is_256: {
            const std::int64_t whole = Whole_Number(value);
            // Only exactly 256 becomes 0; other values, even those beyond a byte, pass on, and
            // Put_Number keeps their low byte.
            return whole == 256 ? 0 : whole;
        }
        case Encoding::Thousandths:
            return Whole_Number(value * 1000.0);
        case Encoding::Flag:
            return value != 0.0 ? 1 : 0;
        default:
            return Whole_Number(value);
    }
}

double Decode(Encoding how, std::int64_t number) {
    switch (how) {
        case Encoding::Minus_One:
            return static_cast<double>(number + 1);
        case Encoding::Zero_Is_256:
            return number == 0 ? 256.0 : static_cast<double>(number);
        case Encoding::Thousandths:
            // The division happens in float, so 1500 reads back as 1.5, but a fraction with no
            // exact float form keeps the float's rounding when widened to double.
            return static_cast<double>(static_cast<float>(number) / 1000.0f);
        case Encoding::Flag:
            return number != 0 ? 1.0 : 0.0;
        default:
            return static_cast<double>(number);
    }
}

int Cell(std::span<const int> buffer, int pos) {
    if (pos < 0 || pos >= static_cast<int>(buffer.size())) {
        return 255;
    }
    return buffer[static_cast<std::size_t>(pos)] & 0xFF;
}

std::int64_t Get_Number(std::span<const int> buffer, int pos, int width, Order order) {
    std::int64_t number = 0;
    for (int k = width - 1; k >= 0; --k) {
        // The loop starts from the most significant byte; for example, cells 0x12 0x34 read
        // High_First give 0x1234, and read Low_First give 0x3412.
        const int offset = order == Order::Low_First ? k : width - 1 - k;
        number = number * 256 + Cell(buffer, pos + offset);
    }
    return number;
}

void Put_Number(std::vector<int>& buffer, int pos, int width, Order order, Encoding how,
                std::int64_t wire) {
    const bool digits = how == Encoding::Decimal_Digits;
    const std::int64_t radix = digits ? 10 : 256;
    const int last = pos + width - 1;
    if (static_cast<int>(buffer.size()) <= last) {
        // Any cells added before pos are left at 0, unlike the 255 that Cell reports for cells
        // outside the buffer.
        buffer.resize(static_cast<std::size_t>(last) + 1, 0);
    }
    std::int64_t place = 1;  // radix^k for byte k, counted from the least significant
    for (int k = 0; k < width; ++k) {
        const int offset = order == Order::Low_First ? k : width - 1 - k;
        const std::int64_t part = wire / place;
        // For Decimal_Digits, part % 10 picks one digit per cell; 305 over width 3 High_First
        // gives cells 3, 0, 5.
        buffer[static_cast<std::size_t>(pos + offset)] =
            static_cast<int>(digits ? part % 10 : part & 0xFF);
        place *= radix;
    }
}

int Checksum(std::span<const int> buffer, int pos) {
    int sum = 0;
    for (int i = 0; i < pos; ++i) {
        sum += Cell(buffer, i);
    }
    // The outer % 256 turns a sum that is already a multiple of 256 into 0 instead of 256; for
    // example, a sum of 500 gives 12, and 512 is a multiple of 256.
    return (256 - sum % 256) % 256;
}

}  // namespace protocol
