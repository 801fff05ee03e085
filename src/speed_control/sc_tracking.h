#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"

// Change tracking of the Speed Control editor: each field has a bit of its
// layout; an entry that differs from SC_Image sets its bit in Changed_Mask and
// turns blue, an entry out of its limits sets its bit in Invalid_Mask and
// turns red. The Set button follows the two masks.

struct SC_Masks {
    std::uint32_t Changed_Mask = 0;
    std::uint32_t Invalid_Mask = 0;
};

// Field bits of the old layout (firmware below 3.0).
namespace SC_Bit_Old {
inline constexpr std::uint32_t ACCL = 1, DB = 2, Range = 4, VI = 8, VM = 16, Sources = 32, MRC = 64,
                               MHC = 128, Drive_Mode = 256, MSEL = 512, DCLT = 1024, Mode = 2048,
                               FS = 4096, C = 8192, Input_Mode = 16384, Mtr1_Dir = 32768,
                               Mtr2_Dir = 65536;
}
// Field bits of the version-3 layout.
namespace SC_Bit_V3 {
inline constexpr std::uint32_t ACCL = 1, DECL = 2, VI = 4, VM = 8, MRC = 16, MHC = 32, MSEL = 64,
                               HCDT = 128, FS = 256, C = 512, DB = 1024, Sources = 2048,
                               Input_Mode = 4096, Mtr1_Dir = 8192, Mtr2_Dir = 16384,
                               Input_Clk = 32768, Output_Clk = 65536, StepW = 131072,
                               Ratio = 262144, User_ID = 524288, PWMMSK = 1048576, PWMPER = 2097152,
                               PWMSFRQ = 4194304, PWMCTL = 8388608, SS_Debounce = 16777216,
                               Encoder = 33554432, AS_Ratio = 67108864, Trigger = 134217728,
                               Reset = 268435456, Max_Step_Per = 536870912,
                               Max_Enc_Per = 1073741824, Anti_Stall_Enable = 2147483648u;
}

// The mark a control gets; the window maps it to its colour (blue changed,
// black unchanged, red invalid, dark red for an invalid PWM or User ID box).
enum class SC_Mark { None, Black, Blue, Red, Dark_Red };

struct SC_Set_Button {
    bool Enabled = true;
    bool Bold = false;
};
// Disabled (and not bold) while anything is invalid; else enabled, bold
// exactly while anything is changed.
SC_Set_Button Update_Set_Button(const SC_Masks& masks);

struct SC_Track_Result {
    bool Acted = false;  // false for bit 0: nothing happens, not even a Set button refresh
    QString Control;     // objectName of the control to mark; empty when none is coloured
    SC_Mark Mark = SC_Mark::None;
    SC_Set_Button Set_Button;
};
// Records the state of one field (bit of the active layout) after its check:
// updates the masks and says which control gets which mark.
SC_Track_Result SC_Track_Field(std::uint64_t bit, bool valid, const SC_Entries& entries,
                               const SC_Image& image, const SC_Held& held, bool v3,
                               SC_Masks& masks);

// Whether a field's entry differs from the held record; empty for a bit
// without a comparison in the layout. The encoder box is compared with the
// line count of the last read (SC_Held::Encoder_Lines_Read).
std::optional<bool> SC_Field_Changed(std::uint64_t bit, const SC_Entries& entries,
                                     const SC_Image& image, const SC_Held& held, bool v3);

// The bit of a control in a layout (objectName, "txtAD_2"); 0 when it has none.
std::uint32_t SC_Bit_Of(const QString& control, bool v3);

// Changed_Mask := 0; returns the controls to turn black. Invalid_Mask stays.
const QStringList& SC_Clear_Changes(SC_Masks& masks);
