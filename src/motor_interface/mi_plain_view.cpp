/*
 * Copies the fields named in the set from the given entries into the held entry record, then runs
 * each copied field's change check. Each verdict goes to the attached controller's change
 * tracking, as a window control's change event would.
 */
#include "motor_interface/mi_plain_view.h"

#include "motor_interface/mi_controller.h"
#include "motor_interface/mi_rules.h"

void MiPlainView::Show_Entries(const MI_Entries& entries, const MI_Field_Set& fields) {
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (fields.test(i)) {
            entries_.Text[i] = entries.Text[i];
            entries_.Index[i] = entries.Index[i];
        }
    }
    // All copying finishes before any check runs, so each check sees the complete new set of
    // entries.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (fields.test(i)) {
            Check(static_cast<MI_Field>(i));
        }
    }
}

bool MiPlainView::Valid(MI_Field field) const {
    return MI_Field_Valid(field, entries_, device_);
}

// The change check of a field, as the control's event runs it.
void MiPlainView::Check(MI_Field field) {
    const std::optional<bool> valid = MI_Change_Check(field, entries_, device_);
    if (valid && controller_ != nullptr) {
        controller_->Track_Field(field, *valid);
    }
}
