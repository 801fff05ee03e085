#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

#include "core/field_mark.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"

// One description per Speed Control setting: its field id, the member of the
// held record, its control in each layout, its setup-file key, its limits and
// validity rule, its defaults, its unit kind, its tooltip and its mark.
// Decoding, encoding, display, change tracking, range checks, spinner limits,
// tooltips, setup files and the window's field-to-control table all walk
// these rows. Where the two layouts give a setting different values (the
// defaults of VM, the limits of ACCL) the row shows both side by side.

// What a control holds and how it reads as a value.
enum class SC_Kind : std::uint8_t {
    None,         // no control (travels only)
    Number,       // a text box read with Text_Value, whole on the wire
    Hex,          // a text box read as hexadecimal (PWM registers)
    Analog,       // a text box in converter counts, volts or milliamps
    Period,       // a text box in nSec, mSec or Sec, held as 50 ns counts
    Real,         // a text box held in single precision (input step ratio)
    List_Number,  // a combo box whose text is the number (microsteps)
    Typed_List,   // an editable combo box whose text is the number (encoder lines)
    List_Index,   // a combo box whose list position is the value (clock types)
    Option,       // a group of option buttons; the value is the selected button
    Check,        // a check box, 1 when ticked
    Chars,        // the three-character User ID
};

// The validity rule a field's check applies.
enum class SC_Rule : std::uint8_t {
    Always,    // any entry is valid
    In_Range,  // Low..High of the layout, unrounded
    Range,     // 1..8; a whole number sets the VI/VM limits
    VI,        // within the layout's VI/VM limits and below VM
    VM,        // within the limits and above VI
    Analog,    // FS 1..1023, C 0..1022 (205.. with 4-20 mA), DB 0..255 counts
    Hex_Byte,  // hexadecimal 0..255
    MSEL,      // an allowed microstep count for the drive
    AS_Ratio,  // against the encoder ratio
    Trigger,   // 1..the anti-stall ratio
    Period,    // 0..2^31 in the shown unit
};

// How change tracking treats a field.
enum class SC_Track : std::uint8_t {
    None,         // never reported
    Coloured,     // compared; the control turns blue, black or red
    Option,       // compared; never coloured
    Mode,         // not compared: a valid report only clears its error mark
    Not_Tracked,  // valid reports change neither mark set
};

// The mark a control gets; the window maps it to its colour (blue changed,
// black unchanged, red invalid, dark red for an invalid PWM or User ID box).
using SC_Mark = Field_Mark;

// The member of SC_Image a setting is held in (one of the four is set).
struct SC_Member {
    int SC_Image::*Small = nullptr;
    std::int64_t SC_Image::*Large = nullptr;
    float SC_Image::*Real = nullptr;
    QString SC_Image::*Text = nullptr;
    bool By_Field = false;  // held in SC_Image::By_Field, as a whole number
};

// The frames of the editor that the window builds a setting's controls in
// from its row: the old layout's settings frame and the version-3 views.
enum class SC_Pane : std::uint8_t { None, Settings, Analog, Motion, IO, PWM, Anti_Stall };

// Where a setting's control stands in a layout and the texts around it: the
// window turns the pane's column and line into twips and builds caption,
// control, spinner and unit there. Pane None: the window builds the control
// itself (option groups, the lists in frames of their own, the check boxes).
struct SC_Spot {
    SC_Pane Pane = SC_Pane::None;
    int Column = 0;
    int Line = 0;
    int Width = 0;                       // the control's width where it is not the column's
    const char* Caption = nullptr;       // "VM:"; nullptr: none
    const char* Unit = nullptr;          // "steps/sec"; nullptr: none
    const char* Caption_Name = nullptr;  // the caption's name; nullptr: from the control's name
    const char* Unit_Name = nullptr;     // the unit's name; nullptr: from the caption's name
    bool Unit_Clickable = false;         // a click on the unit switches the field's unit
    const QStringList& (*Items)() = nullptr;  // a list's items
};

// A setting in one layout.
struct SC_Place {
    const char* Control = nullptr;  // control name; nullptr: not in this layout
    int Group = 0;                  // SC_Group the read refills it with
    const char* Default = nullptr;  // the Defaults button's text (option/check: the index)
    double Low = 0.0;               // SC_Rule::In_Range limits
    double High = 0.0;
    const char* Tooltip = nullptr;
    int Spin_Low = 0;  // its spinner's limits (Spin_High 0: no spinner)
    int Spin_High = 0;
    double Held_Default = 0.0;  // the held record's default for this firmware generation
    // The field whose control takes the focus when Enter is pressed in this
    // one (Count: Enter does not move the focus on its own).
    SC_Field Enter_Next = SC_Field::Count;
    SC_Spot Spot{};
};

// A drive type (1..4) as a bit of SC_Setting::Setup_Drives.
constexpr int SC_Drive_Bit(int drive_type) {
    return drive_type >= 0 && drive_type < 16 ? 1 << drive_type : 0;
}

struct SC_Setting {
    SC_Field Field = SC_Field::Count;
    const char* Name = nullptr;  // as the window captions it ("VM", "Input Clock")
    SC_Kind Kind = SC_Kind::None;
    SC_Rule Rule = SC_Rule::Always;
    SC_Track Track = SC_Track::None;
    SC_Member Member{};
    const char* Setup_Key = nullptr;  // nullptr: not in setup files
    int Setup_Order = 0;              // its place among the setup file's keys (0: not written)
    int Setup_Drives = 0;             // the drive types it is written for (0: every type)
    SC_Place Old{};
    SC_Place V3{};
    // Option groups read from the flags byte: the mask and the code of each
    // option (Flag_Mask 0: the option's index against the member, 0 or not).
    int Flag_Mask = 0;
    int Flag_Codes[3] = {0, 0, 0};
    SC_Mark Invalid_Mark = SC_Mark::Red;
    SC_Field Marked = SC_Field::Count;  // the control that shows the mark (Count: its own)

    const SC_Place& In(bool v3) const { return v3 ? V3 : Old; }
};

// The row of a field; every field has one.
const SC_Setting& SC_Setting_Of(SC_Field field);
std::span<const SC_Setting> SC_All_Settings();

// The held value of a setting as a number (User ID: its character codes, the
// first in the high byte); 0 for a setting held nowhere.
double SC_Held_Value(const SC_Image& image, SC_Field field);
// Stores a number into the setting's member (User ID from character codes).
void SC_Put_Held(SC_Image& image, SC_Field field, double value);

// The User ID's three character codes as one number, and back: a missing
// position is a blank, a character above 255 a "?"; three blanks are no ID.
double SC_Pack_Chars(const QString& id);
QString SC_Unpack_Chars(double value);
