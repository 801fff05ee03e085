/*
 * Converts settings values to and from their wire form and reads and writes fixed-width numbers in
 * byte arrays, with 0xFF standing for missing bytes. It also parses numbers given on the command
 * line.
 */
#include "field_codec.h"

std::uint32_t Encode_Field(std::uint32_t value, FieldCodec codec) {
    switch (codec) {
        case FieldCodec::Minus_One:
            // Unsigned arithmetic: 0 becomes 0xFFFFFFFF, and Decode_Field's +1 brings it back to
            // 0.
            return value - 1;
        case FieldCodec::Msel:
            // Only 256 changes: it travels as 0, and Decode_Field turns 0 back into 256.
            return value == 256 ? 0 : value;
        case FieldCodec::Flag:
            return value != 0 ? 1 : 0;
        case FieldCodec::Plain:
            break;
    }
    return value;
}

std::uint32_t Decode_Field(std::uint32_t wire, FieldCodec codec) {
    switch (codec) {
        case FieldCodec::Minus_One:
            return wire + 1;
        case FieldCodec::Msel:
            return wire == 0 ? 256 : wire;
        case FieldCodec::Flag:
            return wire != 0 ? 1 : 0;
        case FieldCodec::Plain:
            break;
    }
    return wire;
}

void Put_Number(QByteArray& bytes, int position, std::uint32_t value, int width, ByteOrder order) {
    // Grows the array with 0xFF bytes up to the last byte written. For example, size 3 with
    // position 2 and width 2 appends one byte.
    if (bytes.size() < position + width) {
        bytes.append(QByteArray(position + width - bytes.size(), '\xFF'));
    }
    for (int k = 0; k < width; ++k) {
        // Bits above width*8 are dropped. 0x1234 at width 2 goes out as 12 34 big-endian or 34 12
        // little-endian.
        const int shift = 8 * (order == ByteOrder::Little ? k : width - 1 - k);
        bytes[position + k] = static_cast<char>((value >> shift) & 0xFF);
    }
}

std::uint8_t Byte_At(const QByteArray& bytes, int position) {
    // Negative and past-the-end positions read as 0xFF, so Get_Number over a short array sees
    // all-ones bytes.
    return position >= 0 && position < bytes.size() ? static_cast<std::uint8_t>(bytes[position])
                                                    : 0xFF;
}

std::uint32_t Get_Number(const QByteArray& bytes, int position, int width, ByteOrder order) {
    std::uint32_t value = 0;
    for (int k = 0; k < width; ++k) {
        const int shift = 8 * (order == ByteOrder::Little ? k : width - 1 - k);
        value |= static_cast<std::uint32_t>(Byte_At(bytes, position + k)) << shift;
    }
    return value;
}

std::optional<std::uint32_t> Option_Number(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool hex = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    bool ok = false;
    // A bare "0x", or "-1", fails toUInt and gives nothing.
    const std::uint32_t number = hex ? trimmed.mid(2).toUInt(&ok, 16) : trimmed.toUInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}
