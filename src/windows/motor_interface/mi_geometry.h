#pragma once

#include <array>

#include "motor_interface/mi_settings.h"
#include "windows/common/row_placement.h"

// Design geometry of the Motor Interface editor, in twips.
namespace mi_geometry {
inline constexpr int Client_Width = 4980;
// The window's design heights hold its title bar and menu too; the client
// area is this much shorter.
inline constexpr int Frame_Allowance = 555;

inline constexpr int Settings_Left = 120;
inline constexpr int Settings_Top = 60;
inline constexpr int Settings_Width = 4740;
inline constexpr int Right_Column = 2400;  // microsteps, step mode, delay time
inline constexpr int Settings_Height = 1320;

inline constexpr int Row_Top = 1440;  // clock type, user ID and fault frames
inline constexpr int Row_Height = 570;

inline constexpr int Button_Width = 735;
inline constexpr int Button_Height = 375;
inline constexpr int Status_Left = 2505;
inline constexpr int Status_Width = 2415;

// The grids the settings stand on, per pane (in the settings frame the
// direction options take line 2 of the first column).
using PaneGrid = ::PaneGrid<MI_Pane>;
inline constexpr PaneGrid Pane_Grids[] = {
    {MI_Pane::Settings,
     {{{120, 600, 720, 495, 1515, 360},
       {Right_Column, 600, Right_Column + 600, 675, Right_Column + 1575, 360}}},
     {270, 645, 1005}},
    {MI_Pane::PWM,
     {{{240, 990, 1260, 495}, {Right_Column + 120, 990, Right_Column + 1140, 495}}},
     {360, 780}},
};
}  // namespace mi_geometry
