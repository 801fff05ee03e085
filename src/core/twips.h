#pragma once

#include <cmath>

// 1440 twips per logical inch. Window code passes the logical DPI of the
// screen (QScreen::logicalDotsPerInchX/Y).
inline constexpr double Twips_Per_Inch = 1440.0;

inline int Twips_To_Pixels(double twips, double logical_dpi) {
    return static_cast<int>(std::lround(twips * logical_dpi / Twips_Per_Inch));
}
inline double Pixels_To_Twips(double pixels, double logical_dpi) {
    return pixels * Twips_Per_Inch / logical_dpi;
}
