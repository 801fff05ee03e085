// Moving values between the editor's controls and SC_Entries, and a setup
// file's values into the controls: every setting's control in each layout, by
// the window's field-to-control table.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "core/text_value.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_settings.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"

namespace {

SC_Entry Get(const ScFieldControl& control) {
    if (control.Text != nullptr) {
        return {-1, control.Text->text()};
    }
    if (control.Combo != nullptr) {
        // The encoder box takes typed counts: its entry is the list position
        // of its text (-1 when not listed).
        const QString text = control.Combo->currentText();
        return {control.Combo->isEditable() ? control.Combo->findText(text)
                                            : control.Combo->currentIndex(),
                text};
    }
    if (control.Check != nullptr) {
        return {control.Check->isChecked() ? 1 : 0, {}};
    }
    for (std::size_t i = 0; i < control.Options.size(); ++i) {
        if (control.Options[i]->isChecked()) {
            return {static_cast<int>(i), {}};
        }
    }
    return {};
}

// A control that already shows the entry is left alone, so its check does
// not run again.
void Put(const ScFieldControl& control, const SC_Entry& entry) {
    if (control.Text != nullptr) {
        if (control.Text->text() != entry.Text) {
            control.Text->setText(entry.Text);
        }
    } else if (QComboBox* combo = control.Combo) {
        if (combo->isEditable()) {
            if (combo->currentText() != entry.Text) {
                combo->setEditText(entry.Text);
            }
        } else if (entry.Index >= 0 && entry.Index < combo->count() &&
                   combo->currentIndex() != entry.Index) {
            combo->setCurrentIndex(entry.Index);
        }
    } else if (control.Check != nullptr) {
        if (control.Check->isChecked() != (entry.Index != 0)) {
            control.Check->setChecked(entry.Index != 0);
        }
    } else if (entry.Index >= 0 && entry.Index < static_cast<int>(control.Options.size()) &&
               Get(control).Index != entry.Index) {
        control.Options[static_cast<std::size_t>(entry.Index)]->setChecked(true);
    }
}

// The entry of a fixed list that a loaded text stands for: the same text, or
// else the same number ("016" for "16"); -1 when there is none.
int Combo_Index(const QComboBox* combo, const QString& text) {
    const int exact = combo->findText(text, Qt::MatchExactly);
    if (exact >= 0 || combo->isEditable()) {
        return exact;
    }
    const double value = Text_Value(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (Text_Value(combo->itemText(i)) == value) {
            return i;
        }
    }
    return -1;
}

}  // namespace

SC_Entries frmSpeedControl::Read_Entries() const {
    SC_Entries e;
    for (bool v3 : {false, true}) {
        for (const SC_Setting& setting : SC_All_Settings()) {
            const ScFieldControl& control = c_.Field(setting.Field, v3);
            if (control.Widget() != nullptr) {
                e.At(setting.Field, v3) = Get(control);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        e.Analog_Unit[i] = fields_->Analog_Unit(i);
        e.Analog_Count[i] = fields_->Analog_Count(i);
    }
    for (int i = 0; i < 2; ++i) {
        e.lblAS_Units[i] = c_.lblAS_Units[i]->text();
    }
    return e;
}

// Each write fires the control's own check, so the fields are written in the
// order of their ids (Range before VI and VM, the encoder box before the
// ratio and trigger boxes it rewrites). Controls whose group is not named keep
// what they show.
void frmSpeedControl::Apply_Entries(const SC_Entries& entries, int groups) {
    // The counts behind the analog fields go first: their texts' checks read them.
    if ((SC_Setting_Of(SC_Field::FullScale).In(V3()).Group & groups) != 0) {
        for (int i = 0; i < 3; ++i) {
            fields_->Set_Analog_Count(i, entries.Analog_Count[i]);
        }
    }
    for (bool v3 : {false, true}) {
        for (const SC_Setting& setting : SC_All_Settings()) {
            const ScFieldControl& control = c_.Field(setting.Field, v3);
            if (control.Widget() != nullptr && (setting.In(v3).Group & groups) != 0) {
                Put(control, entries.At(setting.Field, v3));
            }
        }
    }
}

// One write of a setup-file load into the active layout's controls.
void frmSpeedControl::Apply_Setup_Step(const SC_Setup_Step& step) {
    const ScControls& c = c_;
    switch (step.What) {
        case SC_Setup_Step::Kind::Hide_Frame:
        case SC_Setup_Step::Kind::Show_Frame: {
            QWidget* frames[] = {c.fraMSEL, c.fraHlf_Ful};
            frames[static_cast<int>(step.Frame)]->setVisible(step.What ==
                                                             SC_Setup_Step::Kind::Show_Frame);
            return;
        }
        case SC_Setup_Step::Kind::Flags:
            return;  // held by the controller
        case SC_Setup_Step::Kind::Text: {
            const ScFieldControl& control = c.Field(step.Field, V3());
            for (int i = 0; i < 3; ++i) {
                if (step.Field == SC_Analog_Fields[i]) {
                    fields_->Set_Analog_Count(i, step.Value);  // the file's count
                }
            }
            if (control.Text != nullptr) {
                control.Text->setText(step.Text);
            } else if (QComboBox* combo = control.Combo) {
                const int index = Combo_Index(combo, step.Text);
                if (combo->isEditable()) {
                    combo->setEditText(step.Text);
                } else if (index >= 0 && index != combo->currentIndex()) {
                    // Runs the check. A value the list does not hold leaves
                    // the previous selection.
                    combo->setCurrentIndex(index);
                }
            }
            return;
        }
        case SC_Setup_Step::Kind::Option: {
            const ScFieldControl& control = c.Field(step.Field, V3());
            if (step.Value < 0 || step.Value >= static_cast<int>(control.Options.size())) {
                return;
            }
            QRadioButton* option = control.Options[static_cast<std::size_t>(step.Value)];
            if (!option->isChecked()) {
                option->setChecked(true);
            } else {
                // The held flags may have changed under the selection.
                fields_->Check(step.Field);
            }
            return;
        }
    }
}
