/*
 * Holds the editor's entry checks and the change and error bookkeeping. A field's change check
 * feeds MI_Track_Field, which updates the shared changed and invalid masks. From those masks it
 * derives the field's mark and the Set button's state. Writability adds the user ID's own
 * acceptance rule. Clearing marks drops every change but keeps the errors.
 */
#include "motor_interface/mi_rules.h"

#include "core/fault.h"
#include "core/text_value.h"
#include "motor_interface/mi_settings.h"

bool MI_Field_Valid(MI_Field field, const MI_Entries& entries, const ConnectedDevice& device) {
    const MI_Setting& row = MI_Setting_Of(field);
    const double value = MI_Entry_Number(entries, field);
    switch (row.Kind) {
        case MI_Kind::Number:
        case MI_Kind::Hex:
            // Limits are inclusive: MRC 0 fails, while 1 and 100 pass.
            return value >= row.Low && value <= row.High;
        case MI_Kind::List:
            // The list is judged by whether the device allows that microstep count, taken as a
            // whole number.
            return MSEL_Valid(device, static_cast<int>(Whole_Number(value)));
        case MI_Kind::Index:
        case MI_Kind::Option:
        case MI_Kind::Text:
            break;
    }
    return true;
}

std::optional<bool> MI_Change_Check(MI_Field field, const MI_Entries& entries,
                                    const ConnectedDevice& device) {
    const MI_Kind kind = MI_Setting_Of(field).Kind;
    if ((kind == MI_Kind::Number || kind == MI_Kind::Hex) &&
        entries.Text_Of(field).trimmed().isEmpty()) {
        // An empty box is refused before the range test, whatever number its text converts to.
        return false;
    }
    return MI_Field_Valid(field, entries, device);
}

bool MI_Entry_Writable(MI_Field field, const MI_Entries& entries, const ConnectedDevice& device,
                       const QString& held_user_id, bool factory_mode) {
    if (field == MI_Field::User_ID) {
        // The ID the device holds goes back as it is, a blank one too.
        const QString& text = entries.Text_Of(field);
        // An unchanged ID is writable even when blank, which MI_User_ID_Acceptable alone would
        // refuse as too short.
        return text == held_user_id || MI_User_ID_Acceptable(text, held_user_id, factory_mode);
    }
    // A check that gives no verdict counts as writable.
    return MI_Change_Check(field, entries, device).value_or(true);
}

bool MI_User_ID_Acceptable(const QString& text, const QString& held, bool factory_mode) {
    if (text.size() < 3) {
        return false;
    }
    const bool factory_id = text.toUpper() == MI_Factory_User_ID;
    // The comparison with the held ID is case-sensitive. Re-entering a held "KVL" passes, but
    // "kvl" typed against a held "KVL" is refused outside factory mode.
    return !(factory_id && text != held && !factory_mode);
}

MI_Set_Button MI_Set_Button_For(const MI_Masks& masks, const MI_Field_Set& written) {
    MI_Set_Button button;
    // Only the invalid fields the write carries block; bold then reflects any change, carried or
    // not.
    button.Blocking = masks.Invalid_Mask & written;
    if (button.Blocking.any()) {
        button.Enabled = false;
        button.Bold = false;
    } else {
        button.Bold = masks.Changed_Mask.any();
    }
    return button;
}

bool MI_Field_Changed(MI_Field field, const MI_Entries& entries, const MI_Image& image) {
    const MI_Setting& row = MI_Setting_Of(field);
    switch (row.Kind) {
        case MI_Kind::Text:
            return entries.Text_Of(field) != image.User_ID;
        case MI_Kind::Option:
            // Options compare as on or off, so a held 2 against an entry of 1 counts as unchanged.
            return (MI_Held_Value(image, field) != 0) != (MI_Entry_Number(entries, field) != 0.0);
        default:
            return MI_Entry_Number(entries, field) != MI_Held_Value(image, field);
    }
}

MI_Track_Result MI_Track_Field(MI_Field field, bool valid, const MI_Entries& entries,
                               const MI_Image& image, MI_Masks& masks) {
    MI_Track_Result result;
    const MI_Setting& row = MI_Setting_Of(field);
    const std::size_t bit = MI_Index(field);
    // Option fields get no mark, so their result keeps Field_Mark::None.
    const bool coloured = row.Kind != MI_Kind::Option;
    if (valid) {
        const bool changed = MI_Field_Changed(field, entries, image);
        masks.Changed_Mask.set(bit, changed);
        masks.Invalid_Mask.reset(bit);
        if (coloured) {
            result.Mark = changed ? row.Changed_Mark : Field_Mark::Black;
        }
    } else {
        masks.Invalid_Mask.set(bit);
        if (coloured) {
            result.Mark = row.Invalid_Mark;
        }
    }
    // No written set is passed, so every invalid field blocks the button.
    result.Set_Button = MI_Set_Button_For(masks);
    return result;
}

MI_Field_Set MI_Clear_Marks(MI_Masks& masks) {
    masks.Changed_Mask.reset();
    MI_Field_Set black;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        // Options and the user ID are skipped, so their controls are not recoloured.
        if (MI_Setting_Of(field).Kind != MI_Kind::Option && field != MI_Field::User_ID) {
            black.set(i);
        }
    }
    return black;
}
