#pragma once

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
}  // namespace sc_geometry
