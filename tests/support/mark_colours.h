#pragma once

#include <QRgb>

// The text colours of the editors' field marks.
inline constexpr QRgb Blue_Text = 0x0000FF;
inline constexpr QRgb Dark_Blue_Text = 0x000080;
inline constexpr QRgb Red_Text = 0xFF0000;
inline constexpr QRgb Dark_Red_Text = 0x800000;
inline constexpr QRgb Black_Text = 0x000000;
