// Moving values between the editor's controls and SC_Entries. One list of
// (control, entry member) pairs serves both directions.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "speed_control/sc_entries.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_widgets.h"

namespace {

using Group = frmSpeedControl::Entry_Group;

// Every control that holds an entry, with its entry group, in the order in
// which showing entries writes them: each write fires the control's own
// check, so the order follows the device's image, and the encoder box comes
// before the ratio and trigger boxes it rewrites. Works on const and
// non-const controls and entries alike.
template <class Controls, class Entries, class Visit>
void For_Each_Entry(Controls& c, Entries& e, Visit&& visit) {
    visit(Group::Group_Old, c.txtAccl, e.txtAccl);
    visit(Group::Group_Old, c.txtAD[2], e.txtAD[2]);
    visit(Group::Group_Old, c.txtRange, e.txtRange);
    visit(Group::Group_Old, c.txtVI, e.txtVI);
    visit(Group::Group_Old, c.txtVM, e.txtVM);
    visit(Group::Group_Old, c.txtAD[0], e.txtAD[0]);
    visit(Group::Group_Old, c.txtAD[1], e.txtAD[1]);
    visit(Group::Group_Old, c.txtMRC, e.txtMRC);
    visit(Group::Group_Old, c.txtMHC, e.txtMHC);
    visit(Group::Group_Old, c.optDCLT, e.optDCLT);
    visit(Group::Group_Old, c.cboMSEL, e.cboMSEL);
    visit(Group::Group_Old, c.optFull_Half, e.optFull_Half);
    visit(Group::Group_Old, c.optSources, e.optSources);
    visit(Group::Group_Old, c.optChannel_1_Mode, e.optChannel_1_Mode);
    visit(Group::Group_Old, c.optMtr1_Dir, e.optMtr1_Dir);
    visit(Group::Group_Old, c.optMtr2_Dir, e.optMtr2_Dir);

    for (int i = 0; i < 3; ++i) {
        visit(Group::Group_V3_Full, c.txtG7T_AD[i], e.txtG7T_AD[i]);
    }
    visit(Group::Group_V3_Full, c.optG7T_Sources, e.optG7T_Sources);
    visit(Group::Group_V3_Full, c.optG7T_Channel_1_Mode, e.optG7T_Channel_1_Mode);
    visit(Group::Group_V3_Full, c.optG7T_Mtr1_Dir, e.optG7T_Mtr1_Dir);
    visit(Group::Group_V3_Full, c.optG7T_Mtr2_Dir, e.optG7T_Mtr2_Dir);
    visit(Group::Group_V3_Full, c.txtG7T_ACCL, e.txtG7T_ACCL);
    visit(Group::Group_V3_Full, c.txtG7T_DECL, e.txtG7T_DECL);
    visit(Group::Group_V3_Full, c.txtG7T_VI, e.txtG7T_VI);
    visit(Group::Group_V3_Full, c.txtG7T_VM, e.txtG7T_VM);
    visit(Group::Group_V3_Full, c.txtG7T_MRC, e.txtG7T_MRC);
    visit(Group::Group_V3_Full, c.txtG7T_MHC, e.txtG7T_MHC);
    visit(Group::Group_V3_Full, c.txtG7T_HCDT, e.txtG7T_HCDT);
    visit(Group::Group_V3_Full, c.cboG7T_MSEL, e.cboG7T_MSEL);
    visit(Group::Group_V3_Full, c.cboInputClk, e.cboInputClk);
    visit(Group::Group_V3_Full, c.cboOutputClk, e.cboOutputClk);
    visit(Group::Group_V3_Full, c.txtG7T_StepW, e.txtG7T_StepW);
    visit(Group::Group_V3_Full, c.txtG7T_Ratio, e.txtG7T_Ratio);
    visit(Group::Group_V3_Full, c.txtS_S_Debounce, e.txtS_S_Debounce);

    for (int i = 0; i < 4; ++i) {
        visit(Group::Group_PWM, c.txtPWM[i], e.txtPWM[i]);
    }

    visit(Group::Group_Anti_Stall, c.cboEncoder, e.cboEncoder);
    visit(Group::Group_Anti_Stall, c.txtRatio, e.txtRatio);
    visit(Group::Group_Anti_Stall, c.txtTrigger, e.txtTrigger);
    visit(Group::Group_Anti_Stall, c.txtMaxStepPer, e.txtMaxStepPer);
    visit(Group::Group_Anti_Stall, c.txtMaxEncPer, e.txtMaxEncPer);
    visit(Group::Group_Anti_Stall, c.chkReset, e.chkReset);
    visit(Group::Group_Anti_Stall, c.chkAntiStallEnable, e.chkAntiStallEnable);
    visit(Group::Group_Anti_Stall, c.chkEM_ME, e.chkEM_ME);

    visit(Group::Group_User_ID, c.mskUserID, e.mskUserID);
}

// Reading one control.
void Get(const ScTextBox* box, QString& text) {
    text = box->text();
}

// A combo's selection; the encoder box takes typed counts, so its entry is
// the list position of its text (-1 when not listed).
void Get(const QComboBox* combo, SC_Combo& entry) {
    const QString text = combo->currentText();
    entry = {combo->isEditable() ? combo->findText(text) : combo->currentIndex(), text};
}

template <std::size_t N>
void Get(const std::array<QRadioButton*, N>& options, int& selected) {
    selected = -1;
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked()) {
            selected = static_cast<int>(i);
            return;
        }
    }
}

void Get(const QCheckBox* check, bool& ticked) {
    ticked = check->isChecked();
}

// Writing one control; a control that already shows the entry is left alone,
// so its check does not run again.
void Put(ScTextBox* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
    }
}

void Put(QComboBox* combo, const SC_Combo& entry) {
    if (combo->isEditable()) {
        if (combo->currentText() != entry.Text) {
            combo->setEditText(entry.Text);
        }
    } else if (entry.Index >= 0 && entry.Index < combo->count() &&
               combo->currentIndex() != entry.Index) {
        combo->setCurrentIndex(entry.Index);
    }
}

template <std::size_t N>
void Put(const std::array<QRadioButton*, N>& options, int selected) {
    int shown = -1;
    Get(options, shown);
    if (selected >= 0 && selected < static_cast<int>(N) && shown != selected) {
        options[static_cast<std::size_t>(selected)]->setChecked(true);
    }
}

void Put(QCheckBox* check, bool ticked) {
    if (check->isChecked() != ticked) {
        check->setChecked(ticked);
    }
}

}  // namespace

SC_Entries frmSpeedControl::Read_Entries() const {
    SC_Entries e;
    For_Each_Entry(c_, e, [](int, const auto& control, auto& member) { Get(control, member); });
    for (int i = 0; i < 3; ++i) {
        e.Analog_Unit[i] = fields_->Analog_Unit(i);
    }
    for (int i = 0; i < 2; ++i) {
        e.lblAS_Units[i] = c_.lblAS_Units[i]->text();
    }
    return e;
}

// Controls whose group is not named keep what they show.
void frmSpeedControl::Apply_Entries(const SC_Entries& entries, int groups) {
    For_Each_Entry(c_, entries, [groups](int group, const auto& control, const auto& member) {
        if ((group & groups) != 0) {
            Put(control, member);
        }
    });
}
