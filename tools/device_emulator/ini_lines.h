#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// SPI_Hardware.Ini as the emulator handles it: line by line, every line with
// its own end, so the lines put back together give the file byte for byte.
// A header is "[name]" and a key line "name=value" (names trimmed, their
// case ignored), as the program reads them.
struct IniLine {
    QByteArray Text;  // without its end
    QByteArray End;   // "\r\n", "\n", or empty for a last line without one

    // The name of a section header; nothing for any other line.
    std::optional<QByteArray> Section() const;
    // The name of a key line; nothing for any other line.
    std::optional<QByteArray> Key() const;
    // Whatever stands right of the key line's first "=".
    QByteArray Value() const;
};

std::vector<IniLine> Split_Ini_Lines(const QByteArray& text);
QByteArray Join_Ini_Lines(const std::vector<IniLine>& lines);

// True when an optional header or key name is there and is `name` but for
// its case.
bool Is_Ini_Name(const std::optional<QByteArray>& found, const char* name);
