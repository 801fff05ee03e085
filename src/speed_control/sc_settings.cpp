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
constexpr SC_Member Nowhere{};
constexpr SC_Place Absent{};

constexpr const char* Analog_Tooltip[3] = {"Analog Fullscale: 1 to 1023 cts",
                                           "Analog Center: 0 to 1022 cts",
                                           "Analog Deadband: 0 to 255 cts"};
constexpr const char* Period_Tooltip = "50 nSec Resolution";
constexpr double KVL = ('K' << 16) | ('V' << 8) | 'L';

// clang-format off
// Each row: field, name (as the window captions it), kind, rule, tracking,
// member, setup key, then each place: control, group, default text, limits,
// tooltip, spinner limits, held default.
constexpr std::array<SC_Setting, SC_Field_Count> Settings = {{
    {F::Range, "Range", K::Number, R::Range, T::Coloured, Small(&SC_Image::Range), "Range",
     {"txtRange", G::Old, "3", 1, 8, "Range: 1 to 8", 1, 8, 3},
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 3}},
    {F::FullScale, "FS", K::Analog, R::Analog, T::Coloured, Large(&SC_Image::FullScale), "FullScale",
     {"txtAD_0", G::Old, "1023", 1, 1023, Analog_Tooltip[0], 1, 1023, 1023},
     {"txtG7T_AD_0", G::V3_Full, "1023", 1, 1023, Analog_Tooltip[0], 1, 1023, 1023}},
    {F::Center, "C", K::Analog, R::Analog, T::Coloured, Large(&SC_Image::Center), "Center",
     {"txtAD_1", G::Old, "0", 0, 1022, Analog_Tooltip[1], 0, 1022, 0},
     {"txtG7T_AD_1", G::V3_Full, "0", 0, 1022, Analog_Tooltip[1], 0, 1022, 0}},
    {F::DB, "DB", K::Analog, R::Analog, T::Coloured, Small(&SC_Image::DB), "DB",
     {"txtAD_2", G::Old, "1", 0, 255, Analog_Tooltip[2], 0, 255, 1},
     {"txtG7T_AD_2", G::V3_Full, "1", 0, 255, Analog_Tooltip[2], 0, 255, 1}},
    {F::Sources, "Sources", K::Option, R::Always, T::Option, Nowhere, nullptr,
     {"optSources", G::Old, "0"}, {"optG7T_Sources", G::V3_Full, "0"},
     SC_Flag::Sources_PWM, {0, SC_Flag::Sources_PWM, 0}},
    {F::Input_Mode, "A1", K::Option, R::Always, T::Option, Nowhere, nullptr,
     {"optChannel_1_Mode", G::Old, "0"}, {"optG7T_Channel_1_Mode", G::V3_Full, "0"},
     SC_Flag::Current_Input | SC_Flag::Four_To_20,
     {0, SC_Flag::Current_Input | SC_Flag::Four_To_20, SC_Flag::Current_Input}},
    {F::Mtr1_Dir, "Motor 1 Direction", K::Option, R::Always, T::Option, Nowhere, nullptr,
     {"optMtr1_Dir", G::Old, "0"}, {"optG7T_Mtr1_Dir", G::V3_Full, "0"},
     SC_Flag::Mtr1_CCW, {0, SC_Flag::Mtr1_CCW, 0}},
    {F::Mtr2_Dir, "Motor 2 Direction", K::Option, R::Always, T::Option, Nowhere, nullptr,
     {"optMtr2_Dir", G::Old, "0"}, {"optG7T_Mtr2_Dir", G::V3_Full, "0"},
     SC_Flag::Mtr2_CCW, {0, SC_Flag::Mtr2_CCW, 0}},
    {F::ACCL, "ACCL", K::Number, R::In_Range, T::Coloured, Large(&SC_Image::ACCL), "ACCL",
     {"txtAccl", G::Old, "2000", 2000, 65000, "Acceleration: 2000 to 65,000 steps/sec^2", 0, 0,
      2000},
     {"txtG7T_ACCL", G::V3_Full, "256000", 91, 1.5e9,
      "Acceleration: 91 to 1.5 x10^9 steps/sec^2", 0, 0, 1000000}},
    {F::DECL, "DECL", K::Number, R::In_Range, T::Coloured, Large(&SC_Image::DECL), "DECL",
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1000000},
     {"txtG7T_DECL", G::V3_Full, "256000", 91, 1.5e9,
      "Deceleration: 91 to 1.5 x 10^9 steps/sec^2", 0, 0, 1000000}},
    {F::VI, "VI", K::Number, R::VI, T::Coloured, Large(&SC_Image::VI), "VI",
     {"txtVI", G::Old, "400", 0, 0, "Initial Velocity: 50 to 25,000 steps/sec", 0, 0, 400},
     {"txtG7T_VI", G::V3_Full, "51200", 0, 5000000, "Initial Velocity: 0 to < VM steps/sec", 0,
      0, 1000}},
    {F::VM, "VM", K::Number, R::VM, T::Coloured, Large(&SC_Image::VM), "VM",
     {"txtVM", G::Old, "20000", 0, 0, "Maximum Velocity: 50 to 25,000 steps/sec", 0, 0, 20000},
     {"txtG7T_VM", G::V3_Full, "1024000", 1, 5000000,
      "Maximum Velocity: VI to 5,000,000 steps/sec", 0, 0, 768000}},
    {F::MRC, "MRC", K::Number, R::In_Range, T::Coloured, Small(&SC_Image::MRC), "MRC",
     {"txtMRC", G::Old, "25", 1, 100, "Run Current: 1 to 100 percent", 1, 100, 25},
     {"txtG7T_MRC", G::V3_Full, "25", 1, 100, "Run Current: 1 to 100 percent", 1, 100, 25}},
    {F::MHC, "MHC", K::Number, R::In_Range, T::Coloured, Small(&SC_Image::MHC), "MHC",
     {"txtMHC", G::Old, "5", 0, 100, "Hold Current: 0 to 100 percent", 0, 100, 5},
     {"txtG7T_MHC", G::V3_Full, "5", 0, 100, "Hold Current: 0 to 100 percent", 0, 100, 5}},
    {F::HCDT, "HCDT", K::Number, R::In_Range, T::Coloured, Large(&SC_Image::HCDT), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 500},
     {"txtG7T_HCDT", G::V3_Full, "500", 0, 65000, "Hold Current Delay Time: 0 to 65000 mSec", 0,
      65000, 500}},
    {F::MSEL, "MSEL", K::List_Number, R::MSEL, T::Coloured, Small(&SC_Image::MSEL), "MSEL",
     {"cboMSEL", G::Old, "256", 0, 0, nullptr, 0, 0, 256},
     {"cboG7T_MSEL", G::V3_Full, "256", 0, 0, nullptr, 0, 0, 256}},
    {F::Half_Full, "Drive Mode", K::Option, R::Always, T::Option, Small(&SC_Image::Half_Full), "HALF/FULL",
     {"optFull_Half", G::Old, "1", 0, 0, nullptr, 0, 0, 1},
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1}},
    {F::DCLT, "DCLT", K::Option, R::Always, T::Option, Small(&SC_Image::DCLT), "DCLT",
     {"optDCLT", G::Old, "0"}, Absent},
    // The mode choice is shown by no firmware; it only clears its error mark.
    {F::Mode, "Mode", K::Option, R::Always, T::Mode, Nowhere, nullptr, {"optMode", G::Old}, Absent},
    {F::Input_Clk, "Input Clock", K::List_Index, R::Always, T::Coloured, Small(&SC_Image::Input_Clk), nullptr,
     Absent, {"cboInputClk", G::V3_Full, "0"}},
    {F::Output_Clk, "Output Clock", K::List_Index, R::Always, T::Coloured, Small(&SC_Image::Output_Clk), nullptr,
     Absent, {"cboOutputClk", G::V3_Full, "0"}},
    // The box's default (10) and the held default (5) differ.
    {F::StepW, "Step Pulse Width", K::Number, R::In_Range, T::Coloured, Small(&SC_Image::StepW), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 5},
     {"txtG7T_StepW", G::V3_Full, "10", 0, 255,
      "Step Pulse Width: 0 (Square Wave), 1 to 255 * 50nSec", 0, 65000, 5}},
    {F::Ratio, "Input Step Ratio", K::Real, R::In_Range, T::Coloured, Real(&SC_Image::Ratio), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1.0},
     {"txtG7T_Ratio", G::V3_Full, "1.000", 0.001, 2, "Input Step Ratio: 0.001 to 2.000", 0, 0,
      1.0}},
    {F::SS_Debounce, "Start/Stop Debounce", K::Number, R::In_Range, T::Coloured, Small(&SC_Image::SS_Debounce), nullptr,
     Absent,
     {"txtS_S_Debounce", G::V3_Full, "0", 0, 255,
      "Start/Stop Sw. Debounce Time: 0 (Square Wave), 0 to 255 mSec", 0, 255, 0}},
    {F::PWMMSK, "PWMMSK", K::Hex, R::Hex_Byte, T::Coloured, Small(&SC_Image::PWMMSK), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 102},
     {"txtPWM_0", G::PWM, "66", 0, 0, nullptr, 0, 0, 102}, 0, {}, SC_Mark::Dark_Red},
    {F::PWMPER, "PWMPER", K::Hex, R::Hex_Byte, T::Coloured, Small(&SC_Image::PWMPER), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 90},
     {"txtPWM_1", G::PWM, "5A", 0, 0, nullptr, 0, 0, 90}, 0, {}, SC_Mark::Dark_Red},
    {F::PWMSFRQ, "PWMSFRQ", K::Hex, R::Hex_Byte, T::Coloured, Small(&SC_Image::PWMSFRQ), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 170},
     {"txtPWM_2", G::PWM, "AA", 0, 0, nullptr, 0, 0, 170}, 0, {}, SC_Mark::Dark_Red},
    {F::PWMCTL, "PWMCTL", K::Hex, R::Hex_Byte, T::Coloured, Small(&SC_Image::PWMCTL), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 34},
     {"txtPWM_3", G::PWM, "22", 0, 0, nullptr, 0, 0, 34}, 0, {}, SC_Mark::Dark_Red},
    // Compared with the line count of the last read, not with the held
    // record, which the box overwrites on every change.
    {F::Encoder_Lines, "Encoder Lines", K::Typed_List, R::Always, T::Coloured, Large(&SC_Image::Encoder_Lines),
     nullptr, {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 512},
     {"cboEncoder", G::Anti_Stall, "512", 0, 0, nullptr, 0, 0, 512}},
    {F::AS_Ratio, "Ratio", K::Number, R::AS_Ratio, T::Coloured, Small(&SC_Image::AS_Ratio), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 25},
     {"txtRatio", G::Anti_Stall, "25", 0, 0, nullptr, 1, 255, 25}},
    {F::Trigger, "Trigger", K::Number, R::Trigger, T::Coloured, Small(&SC_Image::Trigger), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1},
     {"txtTrigger", G::Anti_Stall, "1", 0, 0, nullptr, 1, 255, 1}},
    {F::Max_Step_Per, "Max. Step Period", K::Period, R::Period, T::Coloured, Large(&SC_Image::Max_Step_Per), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1000},
     {"txtMaxStepPer", G::Anti_Stall, "1000", 0, 2147483648.0, Period_Tooltip, 0, 0, 1000}},
    {F::Max_Enc_Per, "Max. Enc. Period", K::Period, R::Period, T::Coloured, Large(&SC_Image::Max_Enc_Per), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1000},
     {"txtMaxEncPer", G::Anti_Stall, "1000", 0, 2147483648.0, Period_Tooltip, 0, 0, 1000}},
    // The reset box shows its mark on the trigger box.
    {F::Reset_At_HCDT, "Reset at HCDT", K::Check, R::Always, T::Coloured, Small(&SC_Image::Reset_At_HCDT), nullptr,
     Absent, {"chkReset", G::Anti_Stall, "0"}, 0, {}, SC_Mark::Red, F::Trigger},
    {F::Anti_Stall_Enable, "Enable Anti-Stall", K::Check, R::Always, T::Not_Tracked,
     Small(&SC_Image::Anti_Stall_Enable), nullptr, {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 1},
     {"chkAntiStallEnable", G::Anti_Stall, "1", 0, 0, nullptr, 0, 0, 1}},
    // EM_ME follows the encoder ratio; it is never reported.
    {F::EM_ME, "EM_ME", K::Check, R::Always, T::None, Nowhere, nullptr, Absent,
     {"chkEM_ME", G::Anti_Stall, "0"}},
    {F::User_ID, "User ID", K::Chars, R::Always, T::Coloured, Text(&SC_Image::User_ID), nullptr,
     {nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, KVL},
     {"mskUserID", G::User_ID, "KVL", 0, 0,
      "First Char; AlphaNumeric, the rest can be any visible ASCII character.", 0, 0, KVL},
     0, {}, SC_Mark::Dark_Red},
    {F::Flags, "Flags", K::None, R::Always, T::None, Small(&SC_Image::Flags), "InpMode", Absent, Absent},
    {F::Step, "Step", K::None, R::Always, T::None, Nowhere, nullptr, Absent, Absent},
    {F::Drive_Type, "Drive Type", K::None, R::Always, T::None, Nowhere, "DrvType", Absent, Absent},
    {F::Unlock_Code, "Unlock Code", K::None, R::Always, T::None, Nowhere, nullptr, Absent, Absent},
}};
// clang-format on

// The rows stand in field order, so a field's row is found by its id.
constexpr bool Rows_In_Field_Order() {
    for (int i = 0; i < SC_Field_Count; ++i) {
        if (SC_Index(Settings[static_cast<std::size_t>(i)].Field) != i) {
            return false;
        }
    }
    return true;
}
static_assert(Rows_In_Field_Order(), "one row per field, in the order of the field ids");

}  // namespace

const SC_Setting& SC_Setting_Of(SC_Field field) {
    return Settings[static_cast<std::size_t>(SC_Index(field))];
}

std::span<const SC_Setting> SC_All_Settings() {
    return Settings;
}

double SC_Pack_Chars(const QString& id) {
    double value = 0.0;
    for (int i = 0; i < 3; ++i) {
        int code = 0x20;
        if (i < id.size()) {
            const char16_t c = id.at(i).unicode();
            code = c < 256 ? c : '?';
        }
        value = value * 256.0 + code;
    }
    return value;
}

QString SC_Unpack_Chars(double value) {
    const auto number = static_cast<std::int64_t>(value);
    QString id;
    for (int shift = 16; shift >= 0; shift -= 8) {
        id += QChar(static_cast<char16_t>((number >> shift) & 0xFF));
    }
    return id == QStringLiteral("   ") ? QString() : id;
}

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
    if (std::isnan(value)) {
        return T{};
    }
    constexpr double low = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= low) {
        return std::numeric_limits<T>::lowest();
    }
    if (value >= high) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

}  // namespace

void SC_Put_Held(SC_Image& image, SC_Field field, double value) {
    const SC_Member& m = SC_Setting_Of(field).Member;
    if (m.Small != nullptr) {
        image.*m.Small = Held_As<int>(value);
    } else if (m.Large != nullptr) {
        image.*m.Large = Held_As<std::int64_t>(value);
    } else if (m.Real != nullptr) {
        image.*m.Real = Held_As<float>(value);
    } else if (m.Text != nullptr) {
        image.*m.Text = SC_Unpack_Chars(value);
    }
}

SC_Image::SC_Image() {
    for (const SC_Setting& setting : Settings) {
        SC_Put_Held(*this, setting.Field, setting.Old.Held_Default);
    }
}

SC_Image SC_Default_Image(float firmware_version) {
    SC_Image image;
    const bool v3 = SC_Is_V3(firmware_version);
    for (const SC_Setting& setting : Settings) {
        SC_Put_Held(image, setting.Field, setting.In(v3).Held_Default);
    }
    return image;
}
