#pragma once

#include <QColor>
#include <cstdint>

// Colours as the program stores them: RGB with red in the low byte.
namespace colour {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Blue = 0xFF0000;
inline constexpr std::uint32_t Dark_Blue = 0x800000;
inline constexpr std::uint32_t Red = 0x0000FF;
inline constexpr std::uint32_t Dark_Red = 0x000080;
inline constexpr std::uint32_t Dark_Green = 0x008000;

// The Qt colour of a stored value.
inline QColor To_QColor(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
}  // namespace colour
