#pragma once

#include <array>

#include "speed_control/sc_settings.h"
#include "windows/common/row_placement.h"

// Design geometry of the Speed Control editor, in twips.
namespace sc_geometry {
inline constexpr int Client_Width = 7200;
inline constexpr int Frame_Width = 6960;  // settings frame and the five view frames

// Old layout: the settings frame, a row of option frames, a row of motor
// direction frames; the fault frame shares the fourth column.
inline constexpr int Settings_Frame_Height = 2250;
inline constexpr int Option_Row_Top = 2340;
inline constexpr int Option_Row_Height = 1050;
inline constexpr int Option_Frame_Width = 1335;
inline constexpr int Motor_Row_Top = 3420;
inline constexpr int Motor_Frame_Height = 675;
inline constexpr int Column_1 = 120;
inline constexpr int Column_2 = 1515;
inline constexpr int Column_3 = 2910;
inline constexpr int Column_4 = 4305;
inline constexpr int Motor_Frame_Width = 1800;
inline constexpr int Motor2_Left = 4770;  // the fault frame shares this column

// The three input-mode options stand clear of their frame's caption.
inline constexpr int Input_Mode_Top = 300;
inline constexpr int Input_Mode_Step = 225;

// Version-3 views sit at 120, 30.
inline constexpr int View_Left = 120;
inline constexpr int View_Top = 30;
inline constexpr int View_Height = 2850;

inline constexpr int Fault_Left_Old = 4770;
inline constexpr int Fault_Left_V3 = 1575;
inline constexpr int Fault_Width = 2310;
inline constexpr int Fault_Height = 615;
inline constexpr int UserID_Width = 1335;

inline constexpr int Button_Width = 975;
inline constexpr int Button_Height = 375;
inline constexpr int Diagnostics_Left = 3240;
inline constexpr int Diagnostics_Width = 1740;
// The diagnostics caption stands this far above the buttons' top: clear of
// the bottom of the fault frame above it.
inline constexpr int Diagnostics_Above_Buttons = 60;
inline constexpr int Status_Left = 4980;
inline constexpr int Status_Width = 2100;

// Window heights chosen by the read cycle.
inline constexpr int Height_Version_3 = 4200;
inline constexpr int Height_Sources_Fault_U = 5300;
inline constexpr int Height_Sources_Fault_u = 4670;
inline constexpr int Height_Sources = 4680;
inline constexpr int Height_Plain = 3990;

// The grids the settings stand on, per pane.
using PaneGrid = ::PaneGrid<SC_Pane>;
inline constexpr PaneGrid Pane_Grids[] = {
    // The old layout's settings frame: analog fields, currents and range, motion.
    {SC_Pane::Settings,
     {{{240, 450, 690, 855, 1845, 600},
       {2640, 720, 3360, 675, 4335, 300},
       {4980, 600, 5580, 1035}}},
     {480, 1080, 1680}},
    {SC_Pane::Analog, {{{240, 450, 690, 1035, 2025, 600}}}, {480, 1080, 1680}},
    {SC_Pane::Motion,
     {{{240, 600, 840, 1200, 2100, 1080}, {3480, 720, 4200, 900, 5400, 720}}},
     {360, 810, 1260, 1710}},
    {SC_Pane::IO, {{{240, 1935, 2235, 900, 3435, 1200}}}, {420, 900, 1380, 1860, 2340}},
    {SC_Pane::PWM, {{{240, 1200, 1440, 600, 2160, 600}}}, {480, 960, 1440, 1920}},
    {SC_Pane::Anti_Stall,
     {{{240, 1560, 1800, 720}, {3480, 1560, 5040, 1080, 6180, 660}}},
     {420, 900, 1380}},
};
}  // namespace sc_geometry
