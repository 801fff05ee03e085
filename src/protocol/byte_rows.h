#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Byte packing shared by the device editors: a request or reply is a table of
// rows (position, width, byte order, encoding, field), and building a
// request, decoding a reply and simulating a reply all walk the same rows.
// Buffers hold one byte value 0..255 per cell; cell 0 is the command byte.
namespace protocol {

enum class Order : std::uint8_t { High_First, Low_First };

// How a field's value travels.
enum class Encoding : std::uint8_t {
    Whole,           // the whole number (rounded, halves to even), split into bytes
    Minus_One,       // value - 1
    Zero_Is_256,     // 256 travels as 0 (microsteps per step)
    Thousandths,     // value x 1000, whole; read back in single precision
    Flag,            // written 1/0; read: nonzero is 1
    Raw,             // the byte as built (read: the number as it came)
    Decimal_Digits,  // one decimal digit per byte, first digit first
};

template <class Field>
struct Row {
    int Pos;  // first byte from the table's base; 0 = the row is absent
    int Width;
    Order Byte_Order;
    Encoding How;
    Field Id;
};

// A value through an encoding, as it travels (before byte splitting).
std::int64_t Encode(Encoding how, double value);
// A number as read, through its encoding, as the value it stands for.
double Decode(Encoding how, std::int64_t number);

// Cell pos of a buffer; a cell outside it reads 255, as a byte the device did
// not send.
int Cell(std::span<const int> buffer, int pos);
// The unsigned number of width bytes from cell pos on.
std::int64_t Get_Number(std::span<const int> buffer, int pos, int width, Order order);
// Writes an encoded number into cells pos..pos+width-1, growing the buffer
// when it is too short.
void Put_Number(std::vector<int>& buffer, int pos, int width, Order order, Encoding how,
                std::int64_t wire);
// The checksum that makes cells 0..pos-1 (command and data bytes) and itself
// add up to a multiple of 256.
int Checksum(std::span<const int> buffer, int pos);

// Writes every present row at base + Pos; value_of(field) gives the value
// before the row's encoding.
template <class Field, class ValueOf>
void Put_Rows(std::vector<int>& buffer, std::span<const Row<Field>> rows, int base,
              ValueOf&& value_of) {
    for (const Row<Field>& row : rows) {
        if (row.Pos != 0) {
            Put_Number(buffer, base + row.Pos, row.Width, row.Byte_Order, row.How,
                       Encode(row.How, value_of(row.Id)));
        }
    }
}

// Reads every present row from base + Pos; sink(row, value) gets the decoded value.
template <class Field, class Sink>
void Get_Rows(std::span<const int> buffer, std::span<const Row<Field>> rows, int base,
              Sink&& sink) {
    for (const Row<Field>& row : rows) {
        if (row.Pos != 0) {
            sink(row,
                 Decode(row.How, Get_Number(buffer, base + row.Pos, row.Width, row.Byte_Order)));
        }
    }
}

}  // namespace protocol
