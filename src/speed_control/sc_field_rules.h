#pragma once

#include <QString>
#include <cstdint>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"

struct ConnectedDevice;

// The checks and derivations of the Speed Control's field entry, without
// widgets: each check takes the controls' contents (SC_Entries) and gives the
// verdict the field reports to change tracking.
namespace sc_rules {

// True when Text_Value(text) lies in [low, high] (unrounded).
bool In_Range(const QString& text, double low, double high);

// Range and the VI/VM limits of the old layout.
struct RangeCheck {
    bool Valid = false;
    bool Set_Limits = false;  // a whole 1..8: the limits and tooltips follow
    std::int64_t VI_VM_Min = 0;
    std::int64_t VI_VM_Max = 0;
    QString VM_Tooltip;
    QString VI_Tooltip;
};
RangeCheck Check_Range(const QString& text, int drive_type);

// The VI/VM rule. Old layout: within the Range limits (VM also at most 60000
// on drive types 3 and 4); version 3: VI 0..5,000,000, VM 1..5,000,000. VI
// must stay below VM.
bool VI_Valid(const SC_Entries& entries, bool v3, std::int64_t min, std::int64_t max);
bool VM_Valid(const SC_Entries& entries, bool v3, std::int64_t min, std::int64_t max,
              int drive_type);

// Analog field 0..2 (FS, C, DB) in its unit: FS 1..1023, C 0..1022 (205 and
// up with the 4-20 mA input), DB 0..255. Counts below 0 are invalid too: the
// device holds these as unsigned numbers.
bool Analog_Valid(const SC_Entries& entries, bool v3, int field);

// A PWM register box: hexadecimal 0..255.
bool PWM_Valid(const QString& text);
// Keys a PWM box takes: Backspace, 0-9, A-F, a-f.
bool PWM_Key_Allowed(int key);
// A PWM box left: upper case, padded to two digits ("" gives "00").
QString PWM_Lost_Focus_Text(const QString& text);

// The anti-stall ratio box against the encoder ratio, and the trigger box
// against the ratio box.
bool Anti_Stall_Ratio_Valid(const QString& text, float encoder_ratio);
bool Trigger_Valid(const QString& trigger, const QString& ratio);
// A period box: 0..2^31 in its shown unit.
bool Period_Valid(const QString& text);

// The microstep boxes: MSEL_Valid of the 16-bit whole number of the text.
bool MSEL_Valid_Text(const ConnectedDevice& device, const QString& text);

// The User ID box when it loses the focus: invalid when shorter than three
// characters, or when it gives the factory ID "KVL" (any case) to a device
// that holds another ID, outside factory mode.
bool UserID_Invalid_On_Leave(const QString& text, bool factory_mode, const QString& device_id);
// Characters the User ID box takes at a position: the first a letter or
// digit, the others any printable ASCII character.
bool UserID_Char_Allowed(int position, QChar c);

// What a field's check needs beside the entries.
struct Context {
    const ConnectedDevice* Device = nullptr;  // the microstep rule reads the firmware and drive
    int Drive_Type = 2;
    std::int64_t VI_VM_Min = 0;  // the old layout's limits, set by Range
    std::int64_t VI_VM_Max = 0;
    float Encoder_Ratio = 0.0f;
};
// A field's validity by the rule of its description row (a text box with an
// empty text is not checked by the editor; this says nothing about that).
bool Field_Valid(SC_Field field, bool v3, const SC_Entries& entries, const Context& context);

}  // namespace sc_rules
