#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// How one settings field travels in request and reply bytes.
enum class ByteOrder { Big, Little };

enum class FieldCodec {
    Plain,      // the value itself
    Minus_One,  // sent as value - 1 (the speed range)
    Msel,       // 256 microsteps travel as 0
    Flag,       // written 1/0; any nonzero byte read means set
};

// Value as it goes on the wire, and back.
std::uint32_t Encode_Field(std::uint32_t value, FieldCodec codec);
std::uint32_t Decode_Field(std::uint32_t wire, FieldCodec codec);

// Bytes position..position+width-1 of `bytes` (grown with 255 where needed).
void Put_Number(QByteArray& bytes, int position, std::uint32_t value, int width, ByteOrder order);
// Missing bytes read as 255.
std::uint32_t Get_Number(const QByteArray& bytes, int position, int width, ByteOrder order);
std::uint8_t Byte_At(const QByteArray& bytes, int position);

// A number given on the command line: "0x66" is hexadecimal, anything else
// decimal ("0500" is 500, not an octal number); nothing when it is neither.
std::optional<std::uint32_t> Option_Number(const QString& text);
