/*
 * Keeps the entries in entries_ in place of the window's controls. Each write of an entry, by
 * Show_Entries or by a setup step, runs that field's check. The check builds a rules Context from
 * the connected device and the attached controller, and hands the verdict to the controller's
 * change tracking. Until Attach is called, no check reports anything. The other Show_ calls store
 * what they are told in public members for the caller to read.
 */
#include "speed_control/sc_plain_view.h"

#include "core/connected_device.h"
#include "core/text_value.h"
#include "speed_control/sc_controller.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_settings.h"

// The exact text wins; otherwise the first entry with the same Text_Value is taken. For example,
// "016" against {"8", "16"} has no exact match and finds 16 at index 1.
int SC_Loaded_List_Index(const QStringList& list, const QString& text) {
    const int exact = static_cast<int>(list.indexOf(text));
    if (exact >= 0) {
        return exact;
    }
    const double value = Text_Value(text);
    for (int i = 0; i < list.size(); ++i) {
        if (Text_Value(list.at(i)) == value) {
            return i;
        }
    }
    return -1;
}

bool ScPlainView::V3() const {
    return SC_Is_V3(device_.Firmware_Version);
}

// Entries of both generations are copied for every control in the given groups, but Check_All then
// checks only the active generation's fields. The analog counts follow FS's group, so a refill of
// the PWM group alone copies no counts.
void ScPlainView::Show_Entries(const SC_Entries& entries, int groups) {
    if ((SC_Setting_Of(SC_Field::FullScale).In(V3()).Group & groups) != 0) {
        for (int i = 0; i < 3; ++i) {
            entries_.Analog_Count[i] = entries.Analog_Count[i];
        }
    }
    for (const SC_Setting& setting : SC_All_Settings()) {
        for (bool v3 : {false, true}) {
            if (setting.In(v3).Control != nullptr && (setting.In(v3).Group & groups) != 0) {
                entries_.At(setting.Field, v3) = entries.At(setting.Field, v3);
            }
        }
    }
    // Written controls run their checks.
    Check_All(groups);
}

void ScPlainView::Check_All(int groups) {
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (setting.In(V3()).Control != nullptr && (setting.In(V3()).Group & groups) != 0) {
            Check(setting.Field);
        }
    }
}

// The Range limits are recomputed from the Range box on each call, so the VI and VM checks follow
// its current text. Under version 3 they stay 0. Without a controller the encoder ratio stays 0.
bool ScPlainView::Valid(SC_Field field) const {
    const bool v3 = V3();
    sc_rules::Context context;
    context.Device = &device_;
    context.Drive_Type = device_.SC_Drive_Type;
    if (!v3) {
        const sc_rules::RangeCheck range =
            sc_rules::Check_Range(entries_.Text(SC_Field::Range, false), device_.SC_Drive_Type);
        context.VI_VM_Min = range.VI_VM_Min;
        context.VI_VM_Max = range.VI_VM_Max;
    }
    if (controller_ != nullptr) {
        context.Encoder_Ratio = controller_->Encoder_Ratio();
    }
    return sc_rules::Field_Valid(field, v3, entries_, context);
}

// Without an attached controller the field's check is not even evaluated.
void ScPlainView::Check(SC_Field field) {
    if (controller_ != nullptr) {
        controller_->Track_Field(field, Valid(field), entries_);
    }
}

void ScPlainView::Show_Fault(int code, const QString& short_text, const QString& text) {
    Fault_Code = code;
    Fault_Short = short_text;
    Fault_Text = text;
}

bool ScPlainView::Cancel_Loading() {
    // Only a cancelled load sets the refusal; an accepted one resets it to false.
    Drive_Type_Refused = Cancel_Other_Drive_Type;
    return Cancel_Other_Drive_Type;
}

void ScPlainView::Apply_Setup_Step(const SC_Setup_Step& step) {
    const bool v3 = V3();
    const SC_Setting& setting = SC_Setting_Of(step.Field);
    switch (step.What) {
        case SC_Setup_Step::Kind::Hide_Frame:
        case SC_Setup_Step::Kind::Show_Frame:
        case SC_Setup_Step::Kind::Flags:
            return;  // frames are the window's; the flags are the controller's
        case SC_Setup_Step::Kind::Text: {
            // An analog step carries its count in Value beside the shown text.
            for (int i = 0; i < 3; ++i) {
                if (step.Field == SC_Analog_Fields[i]) {
                    entries_.Analog_Count[i] = step.Value;  // the file's count
                }
            }
            SC_Entry& entry = entries_.At(step.Field, v3);
            if (setting.Kind == SC_Kind::List_Number || setting.Kind == SC_Kind::List_Index) {
                const QStringList& list = SC_List_Of(step.Field, v3);
                const int index = SC_Loaded_List_Index(list, step.Text);
                // A list takes only a text it holds, matched by text or by number; otherwise the
                // entry keeps its selection and no check runs.
                if (index < 0) {
                    return;  // a value the list does not hold leaves the selection
                }
                entry = {index, list.at(index)};
            } else if (setting.Kind == SC_Kind::Typed_List) {
                entry = SC_Combo_Of(SC_List_Of(step.Field, v3), step.Text);
            } else {
                entry.Text = step.Text;
            }
            Check(step.Field);
            return;
        }
        case SC_Setup_Step::Kind::Option:
            // An option step sets only the index and leaves the entry's text as it was.
            entries_.At(step.Field, v3).Index = step.Value;
            Check(step.Field);
            return;
    }
}
