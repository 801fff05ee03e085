#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The two version bytes a device reports in reply bytes 2 and 3: major digit
// and minor digit in the nibbles of the first, the revision's two digits in
// the nibbles of the second (0x31 0x05 is 3.1.05).
struct FirmwareVersion {
    std::uint8_t Major_Minor = 0x31;
    std::uint8_t Revision = 0x05;

    // "3.1.05", "2.0", "1.12.3"; major and minor 0..15, revision digits 0..9.
    static std::optional<FirmwareVersion> From_Text(const QString& text);

    // Nibbles in decimal: "3.1.05"; 0x20 0x1A gives "2.0.110".
    QString Text() const;
    // The number formed by the first two parts, as a 32-bit float (3.1, 2.12).
    float Number() const;

    bool From_3() const { return Number() >= 3.0f; }

    friend bool operator==(const FirmwareVersion&, const FirmwareVersion&) = default;
};
