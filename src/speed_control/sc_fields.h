#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// The Speed Control's settings by field id. Logic and window name a setting
// by its id; the description rows (sc_settings.h) say everything else about
// it. The order is the order in which the editor fills its controls: each
// write runs the control's check, so Range comes before VI and VM, and the
// encoder box before the ratio and trigger boxes it rewrites.
enum class SC_Field : std::uint8_t {
    // Settings the editor shows.
    Range,
    FullScale,
    Center,
    DB,
    Sources,
    Input_Mode,
    Mtr1_Dir,
    Mtr2_Dir,
    ACCL,
    DECL,
    VI,
    VM,
    MRC,
    MHC,
    HCDT,
    MSEL,
    Half_Full,
    DCLT,
    Mode,
    Input_Clk,
    Output_Clk,
    StepW,
    Ratio,
    SS_Debounce,
    PWMMSK,
    PWMPER,
    PWMSFRQ,
    PWMCTL,
    Encoder_Lines,
    AS_Ratio,
    Trigger,
    Max_Step_Per,
    Max_Enc_Per,
    Reset_At_HCDT,
    Anti_Stall_Enable,
    EM_ME,
    User_ID,
    // Bytes that travel without a control of their own.
    Flags,        // the option groups' bits
    Step,         // pre-3 step byte: MSEL (drive type 2) or half/full step (3, 4)
    Drive_Type,   // pre-3 reply only
    Unlock_Code,  // seven decimal digits, one byte each
    Count
};
inline constexpr int SC_Field_Count = static_cast<int>(SC_Field::Count);

inline constexpr int SC_Index(SC_Field field) {
    return static_cast<int>(field);
}

// A set of fields: the change and error marks of the editor.
using SC_Field_Set = std::bitset<SC_Field_Count>;
inline SC_Field_Set SC_Fields(std::initializer_list<SC_Field> fields) {
    SC_Field_Set set;
    for (SC_Field field : fields) {
        set.set(static_cast<std::size_t>(SC_Index(field)));
    }
    return set;
}
inline bool SC_Has(const SC_Field_Set& set, SC_Field field) {
    return set.test(static_cast<std::size_t>(SC_Index(field)));
}

// The analog fields FS, C, DB as 0, 1, 2 (their unit slots), and back.
inline constexpr SC_Field SC_Analog_Fields[3] = {SC_Field::FullScale, SC_Field::Center,
                                                 SC_Field::DB};
// The PWM registers 0..3 and the anti-stall periods 0..1 likewise.
inline constexpr SC_Field SC_PWM_Fields[4] = {SC_Field::PWMMSK, SC_Field::PWMPER, SC_Field::PWMSFRQ,
                                              SC_Field::PWMCTL};
inline constexpr SC_Field SC_Period_Fields[2] = {SC_Field::Max_Step_Per, SC_Field::Max_Enc_Per};

// The groups of controls that a read refills (a bit set).
namespace SC_Group {
inline constexpr int Old = 1;
inline constexpr int V3_Full = 2;
inline constexpr int PWM = 4;
inline constexpr int Anti_Stall = 8;
inline constexpr int User_ID = 16;
inline constexpr int All = 31;
}  // namespace SC_Group
