#pragma once

#include <cstdint>

// Colours as the program stores them: RGB with red in the low byte. The
// windows turn them into Qt colours (windows/common/fore_colour.h).
namespace colour {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Blue = 0xFF0000;
inline constexpr std::uint32_t Dark_Blue = 0x800000;
inline constexpr std::uint32_t Red = 0x0000FF;
inline constexpr std::uint32_t Dark_Red = 0x000080;
inline constexpr std::uint32_t Dark_Green = 0x008000;

}  // namespace colour
