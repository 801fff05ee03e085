#pragma once

#include <QString>

// The application's own version: major, minor and revision joined with "."
// (901.0.14 for this release); written into every INI file the program saves.
QString App_Version_Text();

// The application title shown in the About box.
inline constexpr const char* App_Title = "CORVEX SPI Interface";
