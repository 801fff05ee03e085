#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

// The address box of the non-standard parallel port: four hexadecimal digits.

// "03BC" for 0x3BC: upper case, padded with "0" to four digits.
QString Port_Address_Text(std::uint16_t address);

// A typed character: "0".."9" and "A".."F" as typed, "a".."f" in upper case,
// anything else (Backspace and control characters included) discarded.
std::optional<QChar> Filter_Address_Key(QChar typed);

// The address the box names: its leading hexadecimal digits (at most four);
// an emptied box keeps the previous address.
std::uint16_t Parse_Port_Address(const QString& text, std::uint16_t previous);
