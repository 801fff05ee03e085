/*
 * Describes every Speed Control setting once, in a table indexed by field id, and moves values
 * between that table and SC_Image. Each row gives the field's kind, check rule, tracking, image
 * member and setup key. For the old and version-3 generations it also gives the control, group,
 * default text, limits, tooltip and held default. A compile-time check keeps the rows in field
 * order, so a lookup is a plain index. Values cross as doubles: SC_Held_Value reads a row's member
 * whatever its type, SC_Put_Held writes it back clamped to that type, and the User ID travels as
 * three packed bytes.
 */
#include "speed_control/sc_settings.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

using F = SC_Field;
using K = SC_Kind;
using R = SC_Rule;
using T = SC_Track;
namespace G = SC_Group;

// Each helper fills exactly one of the four member pointers, in the slot order int, int64, float,
// text that SC_Held_Value and SC_Put_Held test. The member's type picks the helper: Range is an
// int, so Small; FullScale is an int64, so Large.
constexpr SC_Member Small(int SC_Image::*member) {
    return {member, nullptr, nullptr, nullptr};
}
constexpr SC_Member Large(std::int64_t SC_Image::*member) {
    return {nullptr, member, nullptr, nullptr};
}
constexpr SC_Member Real(float SC_Image::*member) {
    return {nullptr, nullptr, member, nullptr};
}
constexpr SC_Member Text(QString SC_Image::*member) {
    return {nullptr, nullptr, nullptr, member};
}
// Nowhere is a member with no pointer: a read gives 0.0 and a write stores nothing. Absent is a
// place whose every value is at its default.
constexpr SC_Member Nowhere{};
constexpr SC_Place Absent{};

// Indexed by analog slot 0..2, the order of SC_Analog_Fields, so FS, C and DB each share one text
// between their old and version-3 places.
constexpr const char* Analog_Tooltip[3] = {"Analog Fullscale: 1 to 1023 cts",
                                           "Analog Center: 0 to 1022 cts",
                                           "Analog Deadband: 0 to 255 cts"};
// Shared by both period boxes, whose unit is 50 ns.
constexpr const char* Period_Tooltip = "50 nSec Resolution";
// The factory ID packed the way SC_Pack_Chars does it: 75·65536 + 86·256 + 76 = 4937292. As the
// User ID held default, it unpacks to "KVL" in both generations.
constexpr double KVL = ('K' << 16) | ('V' << 8) | 'L';

// One row per field, in id order. Old and V3 describe the field in each generation. A place
// without Control shows nothing there but still gives a held default: DECL holds 1000000 below
// 3.0, though only version 3 has its box. Old VI and VM set no Low or High because their limits
// come from the Range check. For option rows, Flag_Mask picks their bits of Flags, and Flag_Codes
// gives the bits for index 0, 1 and 2: A1 index 1 is Current_Input plus Four_To_20 (0x0C), and
// index 2 is Current_Input alone (0x04).
constexpr std::array<SC_Setting, SC_Field_Count> Settings = {{
    {.Field = F::Range,
     .Name = "Range",
     .Kind = K::Number,
     .Rule = R::Range,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::Range),
     .Setup_Key = "Range",
     .Setup_Order = 1,
     .Old = {.Control = "txtRange",
             .Group = G::Old,
             .Default = "3",
             .Low = 1,
             .High = 8,
             .Tooltip = "Range: 1 to 8",
             .Spin_Low = 1,
             .Spin_High = 8,
             .Held_Default = 3,
             .Enter_Next = F::ACCL},
     .V3 = {.Held_Default = 3}},
    {.Field = F::FullScale,
     .Name = "FS",
     .Kind = K::Analog,
     .Rule = R::Analog,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::FullScale),
     .Setup_Key = "FullScale",
     .Setup_Order = 8,
     .Old = {.Control = "txtAD_0",
             .Group = G::Old,
             .Default = "1023",
             .Low = 1,
             .High = 1023,
             .Tooltip = Analog_Tooltip[0],
             .Spin_Low = 1,
             .Spin_High = 1023,
             .Held_Default = 1023,
             .Enter_Next = F::Center},
     .V3 = {.Control = "txtG7T_AD_0",
            .Group = G::V3_Full,
            .Default = "1023",
            .Low = 1,
            .High = 1023,
            .Tooltip = Analog_Tooltip[0],
            .Spin_Low = 1,
            .Spin_High = 1023,
            .Held_Default = 1023,
            .Enter_Next = F::Center}},
    {.Field = F::Center,
     .Name = "C",
     .Kind = K::Analog,
     .Rule = R::Analog,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::Center),
     .Setup_Key = "Center",
     .Setup_Order = 9,
     .Old = {.Control = "txtAD_1",
             .Group = G::Old,
             .Default = "0",
             .High = 1022,
             .Tooltip = Analog_Tooltip[1],
             .Spin_High = 1022,
             .Enter_Next = F::DB},
     .V3 = {.Control = "txtG7T_AD_1",
            .Group = G::V3_Full,
            .Default = "0",
            .High = 1022,
            .Tooltip = Analog_Tooltip[1],
            .Spin_High = 1022,
            .Enter_Next = F::DB}},
    {.Field = F::DB,
     .Name = "DB",
     .Kind = K::Analog,
     .Rule = R::Analog,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::DB),
     .Setup_Key = "DB",
     .Setup_Order = 10,
     .Old = {.Control = "txtAD_2",
             .Group = G::Old,
             .Default = "1",
             .High = 255,
             .Tooltip = Analog_Tooltip[2],
             .Spin_High = 255,
             .Held_Default = 1,
             .Enter_Next = F::MRC},
     .V3 = {.Control = "txtG7T_AD_2",
            .Group = G::V3_Full,
            .Default = "1",
            .High = 255,
            .Tooltip = Analog_Tooltip[2],
            .Spin_High = 255,
            .Held_Default = 1,
            .Enter_Next = F::Sources}},
    {.Field = F::Sources,
     .Name = "Sources",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Old = {.Control = "optSources", .Group = G::Old, .Default = "0"},
     .V3 = {.Control = "optG7T_Sources", .Group = G::V3_Full, .Default = "0"},
     .Flag_Mask = SC_Flag::Sources_PWM,
     .Flag_Codes = {0, SC_Flag::Sources_PWM, 0}},
    {.Field = F::Input_Mode,
     .Name = "A1",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Old = {.Control = "optChannel_1_Mode", .Group = G::Old, .Default = "0"},
     .V3 = {.Control = "optG7T_Channel_1_Mode", .Group = G::V3_Full, .Default = "0"},
     .Flag_Mask = SC_Flag::Current_Input | SC_Flag::Four_To_20,
     .Flag_Codes = {0, SC_Flag::Current_Input | SC_Flag::Four_To_20, SC_Flag::Current_Input}},
    {.Field = F::Mtr1_Dir,
     .Name = "Motor 1 Direction",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Old = {.Control = "optMtr1_Dir", .Group = G::Old, .Default = "0"},
     .V3 = {.Control = "optG7T_Mtr1_Dir", .Group = G::V3_Full, .Default = "0"},
     .Flag_Mask = SC_Flag::Mtr1_CCW,
     .Flag_Codes = {0, SC_Flag::Mtr1_CCW, 0}},
    {.Field = F::Mtr2_Dir,
     .Name = "Motor 2 Direction",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Old = {.Control = "optMtr2_Dir", .Group = G::Old, .Default = "0"},
     .V3 = {.Control = "optG7T_Mtr2_Dir", .Group = G::V3_Full, .Default = "0"},
     .Flag_Mask = SC_Flag::Mtr2_CCW,
     .Flag_Codes = {0, SC_Flag::Mtr2_CCW, 0}},
    {.Field = F::ACCL,
     .Name = "ACCL",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::ACCL),
     .Setup_Key = "ACCL",
     .Setup_Order = 4,
     .Old = {.Control = "txtAccl",
             .Group = G::Old,
             .Default = "2000",
             .Low = 2000,
             .High = 65000,
             .Tooltip = "Acceleration: 2000 to 65,000 steps/sec^2",
             .Held_Default = 2000,
             .Enter_Next = F::VM},
     .V3 = {.Control = "txtG7T_ACCL",
            .Group = G::V3_Full,
            .Default = "256000",
            .Low = 91,
            .High = 1.5e9,
            .Tooltip = "Acceleration: 91 to 1.5 x10^9 steps/sec^2",
            .Held_Default = 1000000,
            .Enter_Next = F::DECL}},
    {.Field = F::DECL,
     .Name = "DECL",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::DECL),
     .Setup_Key = "DECL",
     .Setup_Order = 14,
     .Old = {.Held_Default = 1000000},
     .V3 = {.Control = "txtG7T_DECL",
            .Group = G::V3_Full,
            .Default = "256000",
            .Low = 91,
            .High = 1.5e9,
            .Tooltip = "Deceleration: 91 to 1.5 x 10^9 steps/sec^2",
            .Held_Default = 1000000,
            .Enter_Next = F::Mtr1_Dir}},
    {.Field = F::VI,
     .Name = "VI",
     .Kind = K::Number,
     .Rule = R::VI,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::VI),
     .Setup_Key = "VI",
     .Setup_Order = 2,
     .Old = {.Control = "txtVI",
             .Group = G::Old,
             .Default = "400",
             .Tooltip = "Initial Velocity: 50 to 25,000 steps/sec",
             .Held_Default = 400},
     .V3 = {.Control = "txtG7T_VI",
            .Group = G::V3_Full,
            .Default = "51200",
            .High = 5000000,
            .Tooltip = "Initial Velocity: 0 to < VM steps/sec",
            .Held_Default = 1000,
            .Enter_Next = F::MSEL}},
    {.Field = F::VM,
     .Name = "VM",
     .Kind = K::Number,
     .Rule = R::VM,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::VM),
     .Setup_Key = "VM",
     .Setup_Order = 3,
     .Old = {.Control = "txtVM",
             .Group = G::Old,
             .Default = "20000",
             .Tooltip = "Maximum Velocity: 50 to 25,000 steps/sec",
             .Held_Default = 20000,
             .Enter_Next = F::VI},
     .V3 = {.Control = "txtG7T_VM",
            .Group = G::V3_Full,
            .Default = "1024000",
            .Low = 1,
            .High = 5000000,
            .Tooltip = "Maximum Velocity: VI to 5,000,000 steps/sec",
            .Held_Default = 768000,
            .Enter_Next = F::VI}},
    {.Field = F::MRC,
     .Name = "MRC",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::MRC),
     .Setup_Key = "MRC",
     .Setup_Order = 5,
     .Old = {.Control = "txtMRC",
             .Group = G::Old,
             .Default = "25",
             .Low = 1,
             .High = 100,
             .Tooltip = "Run Current: 1 to 100 percent",
             .Spin_Low = 1,
             .Spin_High = 100,
             .Held_Default = 25,
             .Enter_Next = F::MHC},
     .V3 = {.Control = "txtG7T_MRC",
            .Group = G::V3_Full,
            .Default = "25",
            .Low = 1,
            .High = 100,
            .Tooltip = "Run Current: 1 to 100 percent",
            .Spin_Low = 1,
            .Spin_High = 100,
            .Held_Default = 25,
            .Enter_Next = F::MHC}},
    {.Field = F::MHC,
     .Name = "MHC",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::MHC),
     .Setup_Key = "MHC",
     .Setup_Order = 6,
     .Old = {.Control = "txtMHC",
             .Group = G::Old,
             .Default = "5",
             .High = 100,
             .Tooltip = "Hold Current: 0 to 100 percent",
             .Spin_High = 100,
             .Held_Default = 5,
             .Enter_Next = F::Range},
     .V3 = {.Control = "txtG7T_MHC",
            .Group = G::V3_Full,
            .Default = "5",
            .High = 100,
            .Tooltip = "Hold Current: 0 to 100 percent",
            .Spin_High = 100,
            .Held_Default = 5,
            .Enter_Next = F::HCDT}},
    {.Field = F::HCDT,
     .Name = "HCDT",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::HCDT),
     .Old = {.Held_Default = 500},
     .V3 = {.Control = "txtG7T_HCDT",
            .Group = G::V3_Full,
            .Default = "500",
            .High = 65000,
            .Tooltip = "Hold Current Delay Time: 0 to 65000 mSec",
            .Spin_High = 65000,
            .Held_Default = 500,
            .Enter_Next = F::VM}},
    {.Field = F::MSEL,
     .Name = "MSEL",
     .Kind = K::List_Number,
     .Rule = R::MSEL,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::MSEL),
     .Setup_Key = "MSEL",
     .Setup_Order = 12,
     .Setup_Drives = SC_Drive_Bit(2),
     .Old = {.Control = "cboMSEL", .Group = G::Old, .Default = "256", .Held_Default = 256},
     .V3 = {.Control = "cboG7T_MSEL", .Group = G::V3_Full, .Default = "256", .Held_Default = 256}},
    {.Field = F::Half_Full,
     .Name = "Drive Mode",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Member = Small(&SC_Image::Half_Full),
     .Setup_Key = "HALF/FULL",
     .Setup_Order = 13,
     .Setup_Drives = SC_Drive_Bit(3) | SC_Drive_Bit(4),
     .Old = {.Control = "optFull_Half", .Group = G::Old, .Default = "1", .Held_Default = 1},
     .V3 = {.Held_Default = 1}},
    {.Field = F::DCLT,
     .Name = "DCLT",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Option,
     .Member = Small(&SC_Image::DCLT),
     .Setup_Key = "DCLT",
     .Setup_Order = 7,
     .Old = {.Control = "optDCLT", .Group = G::Old, .Default = "0"}},
    // The mode choice is shown by no firmware; it only clears its error mark.
    {.Field = F::Mode,
     .Name = "Mode",
     .Kind = K::Option,
     .Rule = R::Always,
     .Track = T::Mode,
     .Old = {.Control = "optMode", .Group = G::Old}},
    {.Field = F::Input_Clk,
     .Name = "Input Clock",
     .Kind = K::List_Index,
     .Rule = R::Always,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::Input_Clk),
     .V3 = {.Control = "cboInputClk", .Group = G::V3_Full, .Default = "0"}},
    {.Field = F::Output_Clk,
     .Name = "Output Clock",
     .Kind = K::List_Index,
     .Rule = R::Always,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::Output_Clk),
     .V3 = {.Control = "cboOutputClk", .Group = G::V3_Full, .Default = "0"}},
    // The box's default (10) and the held default (5) differ.
    {.Field = F::StepW,
     .Name = "Step Pulse Width",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::StepW),
     .Old = {.Held_Default = 5},
     .V3 = {.Control = "txtG7T_StepW",
            .Group = G::V3_Full,
            .Default = "10",
            .High = 255,
            .Tooltip = "Step Pulse Width: 0 (Square Wave), 1 to 255 * 50nSec",
            .Spin_High = 65000,
            .Held_Default = 5,
            .Enter_Next = F::SS_Debounce}},
    {.Field = F::Ratio,
     .Name = "Input Step Ratio",
     .Kind = K::Real,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Real(&SC_Image::Ratio),
     .Old = {.Held_Default = 1.0},
     .V3 = {.Control = "txtG7T_Ratio",
            .Group = G::V3_Full,
            .Default = "1.000",
            .Low = 0.001,
            .High = 2,
            .Tooltip = "Input Step Ratio: 0.001 to 2.000",
            .Held_Default = 1.0,
            .Enter_Next = F::Output_Clk}},
    {.Field = F::SS_Debounce,
     .Name = "Start/Stop Debounce",
     .Kind = K::Number,
     .Rule = R::In_Range,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::SS_Debounce),
     .V3 = {.Control = "txtS_S_Debounce",
            .Group = G::V3_Full,
            .Default = "0",
            .High = 255,
            .Tooltip = "Start/Stop Sw. Debounce Time: 0 (Square Wave), 0 to 255 mSec",
            .Spin_High = 255,
            .Enter_Next = F::Input_Clk}},
    {.Field = F::PWMMSK,
     .Name = "PWMMSK",
     .Kind = K::Hex,
     .Rule = R::Hex_Byte,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::PWMMSK),
     .Old = {.Held_Default = 102},
     .V3 = {.Control = "txtPWM_0",
            .Group = G::PWM,
            .Default = "66",
            .Held_Default = 102,
            .Enter_Next = F::PWMPER},
     .Invalid_Mark = SC_Mark::Dark_Red},
    {.Field = F::PWMPER,
     .Name = "PWMPER",
     .Kind = K::Hex,
     .Rule = R::Hex_Byte,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::PWMPER),
     .Old = {.Held_Default = 90},
     .V3 = {.Control = "txtPWM_1",
            .Group = G::PWM,
            .Default = "5A",
            .Held_Default = 90,
            .Enter_Next = F::PWMSFRQ},
     .Invalid_Mark = SC_Mark::Dark_Red},
    {.Field = F::PWMSFRQ,
     .Name = "PWMSFRQ",
     .Kind = K::Hex,
     .Rule = R::Hex_Byte,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::PWMSFRQ),
     .Old = {.Held_Default = 170},
     .V3 = {.Control = "txtPWM_2",
            .Group = G::PWM,
            .Default = "AA",
            .Held_Default = 170,
            .Enter_Next = F::PWMCTL},
     .Invalid_Mark = SC_Mark::Dark_Red},
    {.Field = F::PWMCTL,
     .Name = "PWMCTL",
     .Kind = K::Hex,
     .Rule = R::Hex_Byte,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::PWMCTL),
     .Old = {.Held_Default = 34},
     .V3 = {.Control = "txtPWM_3",
            .Group = G::PWM,
            .Default = "22",
            .Held_Default = 34,
            .Enter_Next = F::PWMMSK},
     .Invalid_Mark = SC_Mark::Dark_Red},
    // Compared with the line count of the last read, not with the held
    // record, which the box overwrites on every change.
    {.Field = F::Encoder_Lines,
     .Name = "Encoder Lines",
     .Kind = K::Typed_List,
     .Rule = R::Always,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::Encoder_Lines),
     .Old = {.Held_Default = 512},
     .V3 =
         {.Control = "cboEncoder", .Group = G::Anti_Stall, .Default = "512", .Held_Default = 512}},
    {.Field = F::AS_Ratio,
     .Name = "Ratio",
     .Kind = K::Number,
     .Rule = R::AS_Ratio,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::AS_Ratio),
     .Old = {.Held_Default = 25},
     .V3 = {.Control = "txtRatio",
            .Group = G::Anti_Stall,
            .Default = "25",
            .Spin_Low = 1,
            .Spin_High = 255,
            .Held_Default = 25,
            .Enter_Next = F::Trigger}},
    {.Field = F::Trigger,
     .Name = "Trigger",
     .Kind = K::Number,
     .Rule = R::Trigger,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::Trigger),
     .Old = {.Held_Default = 1},
     .V3 = {.Control = "txtTrigger",
            .Group = G::Anti_Stall,
            .Default = "1",
            .Spin_Low = 1,
            .Spin_High = 255,
            .Held_Default = 1,
            .Enter_Next = F::Trigger}},
    {.Field = F::Max_Step_Per,
     .Name = "Max. Step Period",
     .Kind = K::Period,
     .Rule = R::Period,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::Max_Step_Per),
     .Old = {.Held_Default = 1000},
     .V3 = {.Control = "txtMaxStepPer",
            .Group = G::Anti_Stall,
            .Default = "1000",
            .High = 2147483648.0,
            .Tooltip = Period_Tooltip,
            .Held_Default = 1000,
            .Enter_Next = F::Max_Enc_Per}},
    {.Field = F::Max_Enc_Per,
     .Name = "Max. Enc. Period",
     .Kind = K::Period,
     .Rule = R::Period,
     .Track = T::Coloured,
     .Member = Large(&SC_Image::Max_Enc_Per),
     .Old = {.Held_Default = 1000},
     .V3 = {.Control = "txtMaxEncPer",
            .Group = G::Anti_Stall,
            .Default = "1000",
            .High = 2147483648.0,
            .Tooltip = Period_Tooltip,
            .Held_Default = 1000,
            .Enter_Next = F::Encoder_Lines}},
    // The reset box shows its mark on the trigger box.
    {.Field = F::Reset_At_HCDT,
     .Name = "Reset at HCDT",
     .Kind = K::Check,
     .Rule = R::Always,
     .Track = T::Coloured,
     .Member = Small(&SC_Image::Reset_At_HCDT),
     .V3 = {.Control = "chkReset", .Group = G::Anti_Stall, .Default = "0"},
     .Marked = F::Trigger},
    {.Field = F::Anti_Stall_Enable,
     .Name = "Enable Anti-Stall",
     .Kind = K::Check,
     .Rule = R::Always,
     .Track = T::Not_Tracked,
     .Member = Small(&SC_Image::Anti_Stall_Enable),
     .Old = {.Held_Default = 1},
     .V3 = {.Control = "chkAntiStallEnable",
            .Group = G::Anti_Stall,
            .Default = "1",
            .Held_Default = 1}},
    // EM_ME follows the encoder ratio; it is never reported.
    {.Field = F::EM_ME,
     .Name = "EM_ME",
     .Kind = K::Check,
     .Rule = R::Always,
     .Track = T::None,
     .V3 = {.Control = "chkEM_ME", .Group = G::Anti_Stall, .Default = "0"}},
    {.Field = F::User_ID,
     .Name = "User ID",
     .Kind = K::Chars,
     .Rule = R::Always,
     .Track = T::Coloured,
     .Member = Text(&SC_Image::User_ID),
     .Old = {.Held_Default = KVL},
     .V3 = {.Control = "mskUserID",
            .Group = G::User_ID,
            .Default = "KVL",
            .Tooltip = "First Char; AlphaNumeric, the rest can be any visible ASCII character.",
            .Held_Default = KVL},
     .Invalid_Mark = SC_Mark::Dark_Red},
    {.Field = F::Flags,
     .Name = "Flags",
     .Kind = K::None,
     .Rule = R::Always,
     .Track = T::None,
     .Member = Small(&SC_Image::Flags),
     .Setup_Key = "InpMode",
     .Setup_Order = 15},
    {.Field = F::Step, .Name = "Step", .Kind = K::None, .Rule = R::Always, .Track = T::None},
    {.Field = F::Drive_Type,
     .Name = "Drive Type",
     .Kind = K::None,
     .Rule = R::Always,
     .Track = T::None,
     .Setup_Key = "DrvType",
     .Setup_Order = 11},
    {.Field = F::Unlock_Code,
     .Name = "Unlock Code",
     .Kind = K::None,
     .Rule = R::Always,
     .Track = T::None},
}};

// The rows stand in field order, so a field's row is found by its id.
constexpr bool Rows_In_Field_Order() {
    // Runs at compile time. Any row whose Field differs from its position fails the build, because
    // SC_Setting_Of indexes the table by id without searching.
    for (int i = 0; i < SC_Field_Count; ++i) {
        if (SC_Index(Settings[static_cast<std::size_t>(i)].Field) != i) {
            return false;
        }
    }
    return true;
}
static_assert(Rows_In_Field_Order(), "one row per field, in the order of the field ids");

}  // namespace

// A direct index by the field's number, so field must be below SC_Field::Count, the table's
// length.
const SC_Setting& SC_Setting_Of(SC_Field field) {
    return Settings[static_cast<std::size_t>(SC_Index(field))];
}

// The whole table in field order, so callers walking it visit fields in the order the editor fills
// its controls.
std::span<const SC_Setting> SC_All_Settings() {
    return Settings;
}

// Packs the first three characters of the ID into one number, the first in the high byte;
// characters past the third are dropped. An empty ID packs as three spaces, 0x202020, which
// SC_Unpack_Chars turns back into an empty ID.
double SC_Pack_Chars(const QString& id) {
    double value = 0.0;
    for (int i = 0; i < 3; ++i) {
        // A missing position counts as a space, so "AB" packs as 65·65536 + 66·256 + 32 = 4276768.
        int code = 0x20;
        if (i < id.size()) {
            const char16_t c = id.at(i).unicode();
            // A character beyond one byte becomes '?', which keeps each code in 0..255.
            code = c < 256 ? c : '?';
        }
        // Each step shifts the earlier codes up one byte, so after three steps the first character
        // sits in the high byte.
        value = value * 256.0 + code;
    }
    return value;
}

QString SC_Unpack_Chars(double value) {
    // The cast drops any fraction, and the shifts below read only the low 24 bits.
    const auto number = static_cast<std::int64_t>(value);
    QString id;
    for (int shift = 16; shift >= 0; shift -= 8) {
        id += QChar(static_cast<char16_t>((number >> shift) & 0xFF));
    }
    // Three spaces stand for no ID, which matches how SC_Pack_Chars fills an empty one. A short ID
    // keeps its padding, so "AB" round-trips as "AB ".
    return id == QStringLiteral("   ") ? QString() : id;
}

// Reads whichever member pointer the row sets, testing them in the order int, int64, float, text,
// and returns it as a double. A row whose member holds no pointer gives 0.0.
double SC_Held_Value(const SC_Image& image, SC_Field field) {
    const SC_Member& m = SC_Setting_Of(field).Member;
    if (m.Small != nullptr) {
        return image.*m.Small;
    }
    if (m.Large != nullptr) {
        return static_cast<double>(image.*m.Large);
    }
    if (m.Real != nullptr) {
        return static_cast<double>(image.*m.Real);
    }
    if (m.Text != nullptr) {
        // The User ID reaches callers as its packed number, so text rows take the same double path
        // as numbers.
        return SC_Pack_Chars(image.*m.Text);
    }
    return 0.0;
}

namespace {

// The value as the member's type; beyond its range the nearest end (a reply
// of four 255 bytes or a text of many digits must not overflow the member),
// not a number 0.
template <typename T>
T Held_As(double value) {
    // NaN gives zero rather than either end of the range.
    if (std::isnan(value)) {
        return T{};
    }
    // Computed at compile time. For int64 the upper bound rounds up to 2^63 as a double, so the >=
    // test below catches that value before it reaches the cast.
    constexpr double low = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= low) {
        return std::numeric_limits<T>::lowest();
    }
    // For example, a four-byte reply of 255s, 4294967295, stored into an int gives 2147483647.
    if (value >= high) {
        return std::numeric_limits<T>::max();
    }
    // Inside the range the cast truncates toward zero, so 2.7 stored into an int gives 2.
    return static_cast<T>(value);
}

}  // namespace

// Writes the value into the row's member as that member's own type, clamped by Held_As. A text
// member gets the unpacked ID, and a row with no member pointer keeps nothing.
void SC_Put_Held(SC_Image& image, SC_Field field, double value) {
    const SC_Member& m = SC_Setting_Of(field).Member;
    if (m.Small != nullptr) {
        image.*m.Small = Held_As<int>(value);
    } else if (m.Large != nullptr) {
        image.*m.Large = Held_As<std::int64_t>(value);
    } else if (m.Real != nullptr) {
        image.*m.Real = Held_As<float>(value);
    } else if (m.Text != nullptr) {
        // Only the low three bytes reach the ID, so KVL's 4937292 unpacks to "KVL".
        image.*m.Text = SC_Unpack_Chars(value);
    }
}

// Seeds every member a row names from the Old places' held defaults, so a default-built image is
// the below-3.0 image. By_Field is not written here and keeps its zeros.
SC_Image::SC_Image() {
    for (const SC_Setting& setting : Settings) {
        SC_Put_Held(*this, setting.Field, setting.Old.Held_Default);
    }
}

// Starts from the pre-3 image, then rewrites every member-holding row with the chosen generation's
// held default. For 3.0 and up, ACCL becomes 1000000, VI 1000 and VM 768000, in place of 2000, 400
// and 20000.
SC_Image SC_Default_Image(float firmware_version) {
    SC_Image image;
    const bool v3 = SC_Is_V3(firmware_version);
    for (const SC_Setting& setting : Settings) {
        SC_Put_Held(image, setting.Field, setting.In(v3).Held_Default);
    }
    return image;
}
