#pragma once

#include <optional>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_layout.h"
#include "speed_control/sc_settings.h"

// Change tracking of the Speed Control editor: an entry that differs from
// SC_Image puts its field into Changed_Mask and turns blue, an entry out of
// its limits puts its field into Invalid_Mask and turns red. The Set button
// follows the two sets. How each field is tracked stands in its description
// row (sc_settings.h).

struct SC_Masks {
    SC_Field_Set Changed_Mask;
    SC_Field_Set Invalid_Mask;
};

struct SC_Set_Button {
    bool Enabled = true;
    bool Bold = false;
    SC_Field_Set Blocking;  // the invalid fields that keep Set disabled
};
// Disabled (and not bold) while a field the next write carries is invalid;
// else enabled, bold exactly while anything is changed. An invalid field
// the write does not carry (a hidden block's) does not block it.
SC_Set_Button Update_Set_Button(const SC_Masks& masks,
                                const SC_Field_Set& written = SC_Field_Set().set());

// The fields a write layout carries (the option groups with the flags byte,
// the microsteps and drive mode with the pre-3 step byte).
SC_Field_Set SC_Written_Fields(SC_Layout_Id layout);

struct SC_Track_Result {
    bool Acted = false;  // false for a field that is never reported: not even the Set button
    std::optional<SC_Field> Marked;  // the field whose control shows the mark; none when uncoloured
    SC_Mark Mark = SC_Mark::None;
    SC_Set_Button Set_Button;
};
// Records the state of one field of the active layout after its check:
// updates the masks and says which field's control gets which mark. A field
// the layout does not show changes no mark when valid, and is kept as an
// error when invalid.
SC_Track_Result SC_Track_Field(SC_Field field, bool valid, const SC_Entries& entries,
                               const SC_Image& image, const SC_Held& held, bool v3,
                               SC_Masks& masks);

// Whether a field's entry differs from the held record; empty for a field
// that is not compared in the layout.
std::optional<bool> SC_Field_Changed(SC_Field field, const SC_Entries& entries,
                                     const SC_Image& image, const SC_Held& held, bool v3);

// Changed_Mask := nothing; returns the fields whose controls (in both
// layouts) turn black. Invalid_Mask stays.
SC_Field_Set SC_Clear_Changes(SC_Masks& masks);
