#pragma once

#include <QString>
#include <optional>

#include "core/field_mark.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_image.h"

struct ConnectedDevice;

// Field entry of the Motor Interface editor: the checks of the entries and
// the change and error marks they leave.

// The check that runs when a field's entry changes (a box whose text is empty
// runs none): the number boxes within their limits (run current 1..100, hold
// current 0..100, delay time 0..65000), a PWM box's hexadecimal value 0..255,
// microsteps allowed for the firmware; the lists, options and the user ID
// are valid as they change.
bool MI_Field_Valid(MI_Field field, const MI_Entries& entries, const ConnectedDevice& device);
// The check a control's change runs: the field's validity; a number or PWM
// box whose text is empty holds no value and is invalid.
std::optional<bool> MI_Change_Check(MI_Field field, const MI_Entries& entries,
                                    const ConnectedDevice& device);

// The user ID's check when it is left: fewer than three characters, or the
// factory ID "KVL" (in any case) entered in place of another held ID outside
// factory mode, is not acceptable.
bool MI_User_ID_Acceptable(const QString& text, const QString& held, bool factory_mode);

// The check of every field a write carries, right before the write is
// built: an empty number or PWM box, a value outside its rule or a changed
// user ID that MI_User_ID_Acceptable refuses are not writable.
bool MI_Entry_Writable(MI_Field field, const MI_Entries& entries, const ConnectedDevice& device,
                       const QString& held_user_id, bool factory_mode);

struct MI_Masks {
    MI_Field_Set Changed_Mask;
    MI_Field_Set Invalid_Mask;
};

struct MI_Set_Button {
    bool Enabled = true;
    bool Bold = false;
    MI_Field_Set Blocking;  // the invalid fields that keep Set disabled
    friend bool operator==(const MI_Set_Button&, const MI_Set_Button&) = default;
};
// Disabled (not bold) while a field the next write carries is invalid; else
// enabled, bold exactly while anything is changed. An invalid field the
// write does not carry (one without a box on this drive) does not block it.
MI_Set_Button MI_Set_Button_For(const MI_Masks& masks,
                                const MI_Field_Set& written = MI_Field_Set().set());

// Whether a field's entry differs from the held image: numbers by value, the
// clock type by index, the user ID as text (case matters), the options by
// whether the held value is nonzero.
bool MI_Field_Changed(MI_Field field, const MI_Entries& entries, const MI_Image& image);

struct MI_Track_Result {
    Field_Mark Mark = Field_Mark::None;  // None: the options are never coloured
    MI_Set_Button Set_Button;
};
// Records one field's verdict: a valid entry is marked changed or not and
// loses its error; an invalid one gets its error mark (its change stays).
MI_Track_Result MI_Track_Field(MI_Field field, bool valid, const MI_Entries& entries,
                               const MI_Image& image, MI_Masks& masks);

// No changes any more; returns the fields whose controls turn black (every
// coloured field but the user ID). The errors and the Set button stay.
MI_Field_Set MI_Clear_Marks(MI_Masks& masks);
