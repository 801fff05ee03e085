// Moving values between the editor's controls and SC_Entries.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "speed_control/sc_entries.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_widgets.h"

namespace {

template <std::size_t N>
int Selected(const std::array<QRadioButton*, N>& options) {
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SC_Combo Combo_Entry(const QComboBox* combo) {
    return {combo->currentIndex(), combo->currentText()};
}

void Put_Text(ScTextBox* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
    }
}

void Put_Combo(QComboBox* combo, const SC_Combo& entry) {
    if (entry.Index >= 0 && entry.Index < combo->count() && combo->currentIndex() != entry.Index) {
        combo->setCurrentIndex(entry.Index);
    }
}

template <std::size_t N>
void Put_Option(const std::array<QRadioButton*, N>& options, int selected) {
    if (selected >= 0 && selected < static_cast<int>(N) && Selected(options) != selected) {
        options[static_cast<std::size_t>(selected)]->setChecked(true);
    }
}

void Put_Check(QCheckBox* check, bool ticked) {
    if (check->isChecked() != ticked) {
        check->setChecked(ticked);
    }
}

}  // namespace

SC_Entries frmSpeedControl::Read_Entries() const {
    const ScControls& c = c_;
    SC_Entries e;
    e.txtRange = c.txtRange->text();
    e.txtAccl = c.txtAccl->text();
    e.txtVM = c.txtVM->text();
    e.txtVI = c.txtVI->text();
    e.txtMRC = c.txtMRC->text();
    e.txtMHC = c.txtMHC->text();
    for (int i = 0; i < 3; ++i) {
        e.txtAD[i] = c.txtAD[i]->text();
        e.txtG7T_AD[i] = c.txtG7T_AD[i]->text();
        e.Analog_Unit[i] = fields_->Analog_Unit(i);
    }
    e.cboMSEL = Combo_Entry(c.cboMSEL);
    e.optFull_Half = Selected(c.optFull_Half);
    e.optDCLT = Selected(c.optDCLT);
    e.optSources = Selected(c.optSources);
    e.optChannel_1_Mode = Selected(c.optChannel_1_Mode);
    e.optMtr1_Dir = Selected(c.optMtr1_Dir);
    e.optMtr2_Dir = Selected(c.optMtr2_Dir);

    e.txtG7T_ACCL = c.txtG7T_ACCL->text();
    e.txtG7T_DECL = c.txtG7T_DECL->text();
    e.txtG7T_VM = c.txtG7T_VM->text();
    e.txtG7T_VI = c.txtG7T_VI->text();
    e.txtG7T_MRC = c.txtG7T_MRC->text();
    e.txtG7T_MHC = c.txtG7T_MHC->text();
    e.txtG7T_HCDT = c.txtG7T_HCDT->text();
    e.cboG7T_MSEL = Combo_Entry(c.cboG7T_MSEL);
    e.optG7T_Sources = Selected(c.optG7T_Sources);
    e.optG7T_Channel_1_Mode = Selected(c.optG7T_Channel_1_Mode);
    e.optG7T_Mtr1_Dir = Selected(c.optG7T_Mtr1_Dir);
    e.optG7T_Mtr2_Dir = Selected(c.optG7T_Mtr2_Dir);
    e.cboInputClk = Combo_Entry(c.cboInputClk);
    e.cboOutputClk = Combo_Entry(c.cboOutputClk);
    e.txtG7T_StepW = c.txtG7T_StepW->text();
    e.txtG7T_Ratio = c.txtG7T_Ratio->text();
    e.txtS_S_Debounce = c.txtS_S_Debounce->text();
    e.mskUserID = c.mskUserID->text();
    for (int i = 0; i < 4; ++i) {
        e.txtPWM[i] = c.txtPWM[i]->text();
    }
    e.cboEncoder = SC_Combo_Of(SC_Encoder_List(), c.cboEncoder->currentText());
    e.txtRatio = c.txtRatio->text();
    e.txtTrigger = c.txtTrigger->text();
    e.txtMaxStepPer = c.txtMaxStepPer->text();
    e.txtMaxEncPer = c.txtMaxEncPer->text();
    e.chkReset = c.chkReset->isChecked();
    e.chkAntiStallEnable = c.chkAntiStallEnable->isChecked();
    e.chkEM_ME = c.chkEM_ME->isChecked();
    e.lblAS_Units[0] = c.lblAS_Units[0]->text();
    e.lblAS_Units[1] = c.lblAS_Units[1]->text();
    return e;
}

// Each write fires the control's own check, so the order follows the
// device's image; the encoder box comes before the ratio and trigger boxes it
// rewrites. Controls whose group is not named keep what they show.
void frmSpeedControl::Apply_Entries(const SC_Entries& a, int groups) {
    ScControls& c = c_;
    if ((groups & Group_Old) != 0) {
        Put_Text(c.txtAccl, a.txtAccl);
        Put_Text(c.txtAD[2], a.txtAD[2]);
        Put_Text(c.txtRange, a.txtRange);
        Put_Text(c.txtVI, a.txtVI);
        Put_Text(c.txtVM, a.txtVM);
        Put_Text(c.txtAD[0], a.txtAD[0]);
        Put_Text(c.txtAD[1], a.txtAD[1]);
        Put_Text(c.txtMRC, a.txtMRC);
        Put_Text(c.txtMHC, a.txtMHC);
        Put_Option(c.optDCLT, a.optDCLT);
        Put_Combo(c.cboMSEL, a.cboMSEL);
        Put_Option(c.optFull_Half, a.optFull_Half);
        Put_Option(c.optSources, a.optSources);
        Put_Option(c.optChannel_1_Mode, a.optChannel_1_Mode);
        Put_Option(c.optMtr1_Dir, a.optMtr1_Dir);
        Put_Option(c.optMtr2_Dir, a.optMtr2_Dir);
    }
    if ((groups & Group_V3_Full) != 0) {
        for (int i = 0; i < 3; ++i) {
            Put_Text(c.txtG7T_AD[i], a.txtG7T_AD[i]);
        }
        Put_Option(c.optG7T_Sources, a.optG7T_Sources);
        Put_Option(c.optG7T_Channel_1_Mode, a.optG7T_Channel_1_Mode);
        Put_Option(c.optG7T_Mtr1_Dir, a.optG7T_Mtr1_Dir);
        Put_Option(c.optG7T_Mtr2_Dir, a.optG7T_Mtr2_Dir);
        Put_Text(c.txtG7T_ACCL, a.txtG7T_ACCL);
        Put_Text(c.txtG7T_DECL, a.txtG7T_DECL);
        Put_Text(c.txtG7T_VI, a.txtG7T_VI);
        Put_Text(c.txtG7T_VM, a.txtG7T_VM);
        Put_Text(c.txtG7T_MRC, a.txtG7T_MRC);
        Put_Text(c.txtG7T_MHC, a.txtG7T_MHC);
        Put_Text(c.txtG7T_HCDT, a.txtG7T_HCDT);
        Put_Combo(c.cboG7T_MSEL, a.cboG7T_MSEL);
        Put_Combo(c.cboInputClk, a.cboInputClk);
        Put_Combo(c.cboOutputClk, a.cboOutputClk);
        Put_Text(c.txtG7T_StepW, a.txtG7T_StepW);
        Put_Text(c.txtG7T_Ratio, a.txtG7T_Ratio);
        Put_Text(c.txtS_S_Debounce, a.txtS_S_Debounce);
    }
    if ((groups & Group_PWM) != 0) {
        for (int i = 0; i < 4; ++i) {
            Put_Text(c.txtPWM[i], a.txtPWM[i]);
        }
    }
    if ((groups & Group_Anti_Stall) != 0) {
        if (c.cboEncoder->currentText() != a.cboEncoder.Text) {
            c.cboEncoder->setEditText(a.cboEncoder.Text);
        }
        Put_Text(c.txtRatio, a.txtRatio);
        Put_Text(c.txtTrigger, a.txtTrigger);
        Put_Text(c.txtMaxStepPer, a.txtMaxStepPer);
        Put_Text(c.txtMaxEncPer, a.txtMaxEncPer);
        Put_Check(c.chkReset, a.chkReset);
        Put_Check(c.chkAntiStallEnable, a.chkAntiStallEnable);
        Put_Check(c.chkEM_ME, a.chkEM_ME);
    }
    if ((groups & Group_User_ID) != 0) {
        Put_Text(c.mskUserID, a.mskUserID);
    }
}
