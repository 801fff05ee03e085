/*
 * Keeps the changed and invalid field sets of the editor, and derives each control's mark and the
 * Set button from them. SC_Track_Field runs after a field's check. It updates both sets in the
 * caller's SC_Masks and returns the mark and the button state. SC_Clear_Changes empties the
 * changed set. A field's tracking comes from its settings row, and counts as none when the active
 * layout has no control for it.
 */
#include "speed_control/sc_tracking.h"

#include "speed_control/sc_values.h"

namespace {

// The tracking of a field in a layout; None when the layout does not show it.
SC_Track Track_In(SC_Field field, bool v3) {
    const SC_Setting& setting = SC_Setting_Of(field);
    // A row whose control is null in this layout counts as not shown, whatever its Track says.
    if (setting.In(v3).Control == nullptr) {
        return SC_Track::None;
    }
    return setting.Track;
}

void Assign(SC_Field_Set& set, SC_Field field, bool on) {
    set.set(static_cast<std::size_t>(SC_Index(field)), on);
}

SC_Field Marked_Field(const SC_Setting& setting) {
    // Count is the no-mark sentinel: the field marks its own control unless its row names another
    // field.
    return setting.Marked == SC_Field::Count ? setting.Field : setting.Marked;
}

}  // namespace

SC_Set_Button Update_Set_Button(const SC_Masks& masks, const SC_Field_Set& written) {
    // Only invalid fields the write carries block. With the default written set (all bits), any
    // invalid field blocks.
    const SC_Field_Set blocking = masks.Invalid_Mask & written;
    if (blocking.any()) {
        return {false, false, blocking};
    }
    return {true, masks.Changed_Mask.any(), {}};
}

SC_Field_Set SC_Written_Fields(SC_Layout_Id layout) {
    SC_Field_Set fields;
    for (const SC_Row& row : SC_Layout_Of(layout).Write_Rows) {
        switch (row.Id) {
            // One flags row stands for the four option groups, and one step row stands for both
            // step settings.
            case SC_Field::Flags:
                fields |= SC_Fields({SC_Field::Sources, SC_Field::Input_Mode, SC_Field::Mtr1_Dir,
                                     SC_Field::Mtr2_Dir});
                break;
            case SC_Field::Step:
                fields |= SC_Fields({SC_Field::MSEL, SC_Field::Half_Full});
                break;
            default:
                Assign(fields, row.Id, true);
                break;
        }
    }
    return fields;
}

std::optional<bool> SC_Field_Changed(SC_Field field, const SC_Entries& entries,
                                     const SC_Image& image, const SC_Held& held, bool v3) {
    const SC_Track track = Track_In(field, v3);
    // Mode-tracked fields and fields the layout does not show are not compared, so they give no
    // answer.
    if (track != SC_Track::Coloured && track != SC_Track::Option) {
        return std::nullopt;
    }
    return SC_Entry_Changed(entries, field, v3, image, held);
}

SC_Track_Result SC_Track_Field(SC_Field field, bool valid, const SC_Entries& entries,
                               const SC_Image& image, const SC_Held& held, bool v3,
                               SC_Masks& masks) {
    SC_Track_Result result;
    const SC_Setting& setting = SC_Setting_Of(field);
    // Uses the row's own Track, not the layout's, so a field hidden in this layout still reaches
    // the masks.
    if (setting.Track == SC_Track::None) {
        return result;
    }
    result.Acted = true;
    const SC_Track track = Track_In(field, v3);
    const bool coloured = track == SC_Track::Coloured;
    // An invalid field enters Invalid_Mask even when hidden, but only a shown coloured field gets
    // the invalid mark. A valid hidden field leaves both masks as they were.
    if (!valid) {
        if (coloured) {
            result.Marked = Marked_Field(setting);
            result.Mark = setting.Invalid_Mark;
        }
        Assign(masks.Invalid_Mask, field, true);
    } else if (track == SC_Track::Coloured || track == SC_Track::Option ||
               track == SC_Track::Mode) {
        // A valid Mode field is only cleared from Invalid_Mask. It never enters Changed_Mask and
        // gets no mark.
        if (track != SC_Track::Mode) {
            const bool changed = SC_Entry_Changed(entries, field, v3, image, held);
            Assign(masks.Changed_Mask, field, changed);
            if (coloured) {
                result.Marked = Marked_Field(setting);
                result.Mark = changed ? SC_Mark::Blue : SC_Mark::Black;
            }
        }
        Assign(masks.Invalid_Mask, field, false);
    }
    // Uses the default set of all fields as written, so here any invalid field, shown or not,
    // keeps Set disabled.
    result.Set_Button = Update_Set_Button(masks);
    return result;
}

SC_Field_Set SC_Clear_Changes(SC_Masks& masks) {
    masks.Changed_Mask.reset();
    SC_Field_Set coloured;
    // Filters by each row's Track rather than by a layout, so the returned set covers controls of
    // both layouts.
    for (const SC_Setting& setting : SC_All_Settings()) {
        // The reset box shows its mark on the trigger box, which is listed
        // itself; a User ID keeps its colour.
        if (setting.Track == SC_Track::Coloured && setting.Kind != SC_Kind::Chars &&
            setting.Kind != SC_Kind::Check) {
            Assign(coloured, setting.Field, true);
        }
    }
    return coloured;
}
