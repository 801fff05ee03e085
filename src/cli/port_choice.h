#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The port --port names.
struct PortChoice {
    enum class Kind { Com, Lpt, Address };
    Kind What = Kind::Com;
    int Number = 1;          // COM 1..10, LPT 1..4
    QString Path;            // a device path given instead of a number
    std::uint16_t Base = 0;  // Address: the parallel port's base
};

// "COM3", "LPT1" (any case), a device path ("/dev/ttyUSB0", a path holding
// "parport" is a parallel port), or a hexadecimal base address of a
// non-standard parallel port ("378", "0x3BC"). Nothing for any other text.
std::optional<PortChoice> Parse_Port_Choice(const QString& text);
