#pragma once

#include <QString>
#include <array>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_settings.h"

// A setting's entry as a value, compared with the held record, and the held
// record shown as an entry – by the setting's kind (sc_settings.h), the same
// for every field of that kind.

// Every field's value as a write takes it from the entries, before the wire
// encoding: whole numbers are not yet rounded, Ratio is the typed number,
// periods are 50 ns counts, analog fields counts, the User ID its character
// codes.
double SC_Entry_Value(const SC_Entries& entries, SC_Field field, bool v3);

// What a write sends besides the entries.
struct SC_Write_Context {
    int Drive_Type = 2;          // the pre-3 step byte follows it
    float Encoder_Ratio = 0.0f;  // EM_ME: 1 from 1.0 on
    QString Unlock_Code;         // seven digits of the upgrade request
};
using SC_Values = std::array<double, SC_Field_Count>;
SC_Values SC_Values_From_Entries(const SC_Entries& entries, bool v3,
                                 const SC_Write_Context& context);

// Whether a field's entry differs from the held record. The encoder box is
// compared with the line count of the last read (SC_Held::Encoder_Lines_Read).
bool SC_Entry_Changed(const SC_Entries& entries, SC_Field field, bool v3, const SC_Image& image,
                      const SC_Held& held);

// Shows a held value in a field's entry, in the field's unit. A number that
// matches no entry of a fixed list, or a list position outside it, leaves the
// entry as it was.
void SC_Show_Held(SC_Entries& entries, SC_Field field, bool v3, const SC_Image& image);

// The held image with what the active layout's controls show in the fields a
// setup file keeps (the keys of the description rows, the option groups as
// the flags byte): what "Save Changes?" saves.
SC_Image SC_Shown_Image(const SC_Entries& entries, bool v3, const SC_Image& held);
// The fields a setup file keeps, as the controls that show them.
SC_Field_Set SC_Setup_Fields();

// A PWM register as its box shows it: two upper-case hex digits.
QString SC_PWM_Text(int value);
