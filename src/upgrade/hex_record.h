#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Intel HEX record lines of an upgrade file, read by character position
// (counted from 1): ":" at 1, the byte count at 2-3, the 16-bit address at
// 4-7, the record type at 8-9, then the data (two characters a byte) and the
// record checksum.
//
// Record types: 0 data, 1 end of file, 2 extended segment address (its data
// is the segment, positions 10-13). The device's firmware lives in segment
// 0x1000 (the upper segment, physical 0x10000..0x1FFFF) and in segment 0
// from 0x4000 on; below 0x4000 sits the boot loader, which is never sent.

namespace hex {

enum Type : int { Data = 0, End_Of_File = 1, Segment = 2 };

// The fixed records the upgrade sends besides the file's own.
inline constexpr char Upper_Segment_Record[] = ":020000021000EC";
inline constexpr char Lower_Segment_Record[] = ":020000020000FC";
inline constexpr char End_Record[] = ":00000001FF";
// The serial-number record: 15 data bytes at 0xFFE0 of the upper segment.
inline constexpr char Serial_Record_Head[] = ":0FFFE000";
inline constexpr int Serial_Address = 0xFFE0;
inline constexpr int Serial_Length = 15;
// Of these 15 characters the boot loader's answer gives the first 10 as the
// serial number and the last 5 as the type number: the longest of each that
// reads back as it was written.
inline constexpr int Serial_Number_Length = 10;
inline constexpr int Type_Number_Length = 5;
// The version record: major and minor digit, then the revision's two digits.
inline constexpr int Version_Address = 0xFFF0;
// Data below this address of the lower segment belongs to the boot loader.
inline constexpr int First_Sent_Address = 0x4000;

}  // namespace hex

// Value of a text of hexadecimal characters, taken from the last character
// to the first; the k-th from the end adds digit x 16^k. After conversion to
// upper case a character up to "@" counts its code - 48, above it its code -
// 55. Other characters are not refused: they give meaningless digits. An
// empty text gives 0.
std::int64_t Hex_Value(const QByteArray& text);

// The characters from position `first` (counted from 1) on, `count` of them;
// fewer or none where the line is shorter.
QByteArray Positions(const QByteArray& line, int first, int count);

// The 32 hexadecimal characters that follow ":0FFFE000" before the checksum
// is set: the 15-character text serial, blanks, type number (the type number
// ends at character 15), each character as two upper-case hexadecimal
// digits, then "00" in the place of the checksum. The two numbers are first
// made to fit (Fit_Serial_And_Type).
QByteArray Serial_Record_Data(const QString& serial, const QString& type_number);

// Serial and type number as the serial-number record can hold them: every
// character outside printable ASCII becomes a blank; when together they
// exceed 15 characters, the serial number is cut from its end first, then the
// type number, so the record never runs past its 15 bytes.
struct SerialAndType {
    QString Serial;
    QString Type_Number;
};
SerialAndType Fit_Serial_And_Type(const QString& serial, const QString& type_number);

// The record with its last two characters replaced by its checksum: the byte
// pairs from positions 2-3 up to the pair ending two characters before the
// end are added, and (256 - sum mod 256) mod 256 is written as two
// upper-case hexadecimal digits.
QByteArray Fix_Record_Checksum(const QByteArray& record);

// What the send pass does with one record line (the line starts with ":").
struct SendStep {
    bool Counted = false;  // its byte count adds to the progress
    int Count = 0;
    bool Send = false;  // the line goes to the boot loader as it is
    bool End = false;   // the end record: the pass ends successfully
};

// The send-pass selection. upper_segment is the reader's flag: a type-2
// record sets it to (position 10 is not "0"), and it starts false in each
// pass.
//   type 0 below 0x4000 in the lower segment: neither counted nor sent;
//   type 0 otherwise, count above 0: counted and sent, except the record at
//     0xFFE0 of the upper segment (the serial-number record the upgrade
//     writes itself), which is counted only;
//   type 1: ends the pass (not sent); type 2: always sent; others: nothing.
SendStep Select_For_Send(const QByteArray& line, bool& upper_segment);

// A record line checked as the boot loader would take it, and more: what it
// holds when it is good.
struct RecordCheck {
    QString Fault;  // empty when the line is a good record
    int Count = 0;
    int Address = 0;
    int Type = 0;
    int Segment = 0;  // type 2: the segment value
};

// Checks one line that starts with ":": length (at least 11 characters, at
// most what one boot-loader frame of the upgrade carries), only hexadecimal
// digits after the ":", whole bytes, the byte count against the line's
// length, the record checksum, a known type, an end record without data, and
// a segment record of two data bytes naming segment 0 or 0x1000 (the only
// segments the upgrade tells apart).
RecordCheck Check_Record_Line(const QByteArray& line);

// The longest record line one frame of the upgrade carries: the frame's
// request (command byte, the line, checksum, carriage return, two 255 bytes)
// fills at most cells 0..100.
inline constexpr int Longest_Record_Line = 96;
