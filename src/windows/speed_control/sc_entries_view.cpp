// Moving values between the editor's controls and SC_Entries: every setting's
// control in each layout, by the window's field-to-control table.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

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
    for (bool v3 : {false, true}) {
        for (const SC_Setting& setting : SC_All_Settings()) {
            const ScFieldControl& control = c_.Field(setting.Field, v3);
            if (control.Widget() != nullptr && (setting.In(v3).Group & groups) != 0) {
                Put(control, entries.At(setting.Field, v3));
            }
        }
    }
}
