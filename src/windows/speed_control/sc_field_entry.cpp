#include "windows/speed_control/sc_field_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/shared_state.h"
#include "core/text_value.h"
#include "speed_control/sc_encoder.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_tracking.h"
#include "speed_control/sc_units.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_widgets.h"

ScFieldEntry::ScFieldEntry(frmSpeedControl& window, SharedState& state, SC_Image& image,
                           SC_Held& held, ScControls& controls)
    : w_(window), state_(state), image_(image), held_(held), c_(controls) {}

bool ScFieldEntry::V3() const {
    return w_.V3();
}

// Reports a field by its control; a control that has no bit in the active
// layout (the other layout's controls) reports nothing.
void ScFieldEntry::Track(const QString& control, bool valid) {
    w_.SC_Track_Field(SC_Bit_Of(control, V3()), valid);
}

void ScFieldEntry::Check(const QString& control) {
    const auto found = checks_.find(control);
    if (found != checks_.end()) {
        found->second();
    }
}

namespace {
// The entry group a control belongs to (frmSpeedControl::Entry_Group).
int Group_Of(const QString& name) {
    static const QStringList anti_stall = {"cboEncoder",        "txtRatio",     "txtTrigger",
                                           "txtMaxStepPer",     "txtMaxEncPer", "chkReset",
                                           "chkAntiStallEnable"};
    if (name.startsWith(QLatin1String("txtPWM"))) {
        return frmSpeedControl::Group_PWM;
    }
    if (anti_stall.contains(name)) {
        return frmSpeedControl::Group_Anti_Stall;
    }
    if (name == QLatin1String("mskUserID")) {
        return frmSpeedControl::Group_User_ID;
    }
    if (name.contains(QLatin1String("G7T")) || name == QLatin1String("cboInputClk") ||
        name == QLatin1String("cboOutputClk") || name == QLatin1String("txtS_S_Debounce")) {
        return frmSpeedControl::Group_V3_Full;
    }
    return frmSpeedControl::Group_Old;
}
}  // namespace

void ScFieldEntry::Check_All(int groups) {
    for (const auto& [name, check] : checks_) {
        const bool side_effects = name == QLatin1String("cboEncoder") ||
                                  name == QLatin1String("cboG7T_MSEL") ||
                                  name == QLatin1String("chkEM_ME");
        if (!side_effects && (Group_Of(name) & groups) != 0) {
            check();
        }
    }
    // The two boxes whose clicks recompute the encoder ratio are checked
    // without that.
    if ((groups & frmSpeedControl::Group_V3_Full) != 0) {
        Track("cboG7T_MSEL", sc_rules::MSEL_Valid_Text(state_, c_.cboG7T_MSEL->currentText()));
    }
    if ((groups & frmSpeedControl::Group_Anti_Stall) != 0) {
        Track("cboEncoder", true);
    }
}

void ScFieldEntry::Connect_Text(ScTextBox* box, QWidget* next) {
    const QString name = box->objectName();
    QObject::connect(box, &QLineEdit::textChanged, &w_, [this, name](const QString& text) {
        if (!text.isEmpty()) {
            Check(name);
        }
    });
    QObject::connect(box, &ScTextBox::Enter_Pressed, &w_, [next] {
        if (next != nullptr) {
            next->setFocus(Qt::TabFocusReason);
        }
    });
}

void ScFieldEntry::Connect() {
    using namespace sc_rules;
    ScControls& c = c_;
    const auto number = [this](ScTextBox* box, double low, double high) {
        checks_[box->objectName()] = [this, box, low, high] {
            if (!box->text().isEmpty()) {
                Track(box->objectName(), In_Range(box->text(), low, high));
            }
        };
    };

    // Old layout.
    for (int field = 0; field < 3; ++field) {
        for (bool v3 : {false, true}) {
            ScTextBox* box = v3 ? c.txtG7T_AD[field] : c.txtAD[field];
            checks_[box->objectName()] = [this, box, field, v3] {
                if (w_.Analog_Init_Active || box->text().isEmpty() || v3 != V3()) {
                    return;
                }
                Track(box->objectName(), Analog_Valid(w_.Read_Entries(), v3, field));
            };
            ScUpDown* spinner = v3 ? c.udcG7T_AD[field] : c.udcAD[field];
            spinner->Step = [this, field](int delta) { Step_Analog(field, delta); };
        }
    }
    number(c.txtMRC, 1, 100);
    number(c.txtMHC, 0, 100);
    number(c.txtAccl, 2000, 65000);
    checks_["txtRange"] = [this] {
        if (!c_.txtRange->text().isEmpty()) {
            Range_Change();
        }
    };
    checks_["txtVI"] = [this] {
        if (!c_.txtVI->text().isEmpty()) {
            Track("txtVI", VI_Valid(w_.Read_Entries(), false, vi_vm_min_, vi_vm_max_));
        }
    };
    checks_["txtVM"] = [this] {
        if (!c_.txtVM->text().isEmpty()) {
            Track("txtVM",
                  VM_Valid(w_.Read_Entries(), false, vi_vm_min_, vi_vm_max_, state_.SC_Drive_Type));
        }
    };
    checks_["cboMSEL"] = [this] {
        Track("cboMSEL", MSEL_Valid_Text(state_, c_.cboMSEL->currentText()));
    };

    // Version-3 layout.
    checks_["txtG7T_VI"] = [this] {
        if (!c_.txtG7T_VI->text().isEmpty()) {
            Track("txtG7T_VI", VI_Valid(w_.Read_Entries(), true, 0, 0));
        }
    };
    checks_["txtG7T_VM"] = [this] {
        if (!c_.txtG7T_VM->text().isEmpty()) {
            Track("txtG7T_VM", VM_Valid(w_.Read_Entries(), true, 0, 0, state_.SC_Drive_Type));
        }
    };
    number(c.txtG7T_ACCL, 91, 1.5e9);
    number(c.txtG7T_DECL, 91, 1.5e9);
    number(c.txtG7T_MRC, 1, 100);
    number(c.txtG7T_MHC, 0, 100);
    number(c.txtG7T_HCDT, 0, 65000);
    number(c.txtG7T_Ratio, 0.001, 2);
    number(c.txtG7T_StepW, 0, 255);
    number(c.txtS_S_Debounce, 0, 255);
    for (ScTextBox* box : c.txtPWM) {
        checks_[box->objectName()] = [this, box] {
            if (!box->text().isEmpty()) {
                Track(box->objectName(), PWM_Valid(box->text()));
            }
        };
        box->Key_Filter = [](int key) { return PWM_Key_Allowed(key); };
        QObject::connect(box, &ScTextBox::Lost_Focus, &w_,
                         [box] { box->setText(PWM_Lost_Focus_Text(box->text())); });
    }
    checks_["txtRatio"] = [this] {
        if (!c_.txtRatio->text().isEmpty()) {
            Track("txtRatio", Anti_Stall_Ratio_Valid(c_.txtRatio->text(), held_.Encoder_Ratio));
        }
    };
    checks_["txtTrigger"] = [this] {
        if (!c_.txtTrigger->text().isEmpty()) {
            Track("txtTrigger", Trigger_Valid(c_.txtTrigger->text(), c_.txtRatio->text()));
        }
    };
    for (ScTextBox* box : {c.txtMaxStepPer, c.txtMaxEncPer}) {
        checks_[box->objectName()] = [this, box] {
            if (!box->text().isEmpty()) {
                Track(box->objectName(), Period_Valid(box->text()));
            }
        };
    }
    QObject::connect(c.txtMaxStepPer, &ScTextBox::Lost_Focus, &w_,
                     [this] { Period_Lost_Focus(0); });
    QObject::connect(c.txtMaxEncPer, &ScTextBox::Lost_Focus, &w_, [this] { Period_Lost_Focus(1); });

    // The User ID: any change is valid; leaving the box checks its length and
    // the factory ID.
    checks_["mskUserID"] = [this] { Track("mskUserID", true); };
    c.mskUserID->Key_Filter = [this](int key) {
        if (key == 8) {
            return true;
        }
        const QLineEdit* box = c_.mskUserID;
        const int position = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        return UserID_Char_Allowed(position, QChar(key));
    };
    QObject::connect(c.mskUserID, &ScTextBox::Lost_Focus, &w_, [this] {
        if (UserID_Invalid_On_Leave(c_.mskUserID->text(), state_.Factory_Mode, image_.User_ID)) {
            Track("mskUserID", false);
        }
    });

    // Combo boxes and option buttons: a click reports the field.
    checks_["cboG7T_MSEL"] = [this] {
        Encoder_Change();
        Track("cboG7T_MSEL", MSEL_Valid_Text(state_, c_.cboG7T_MSEL->currentText()));
    };
    checks_["cboEncoder"] = [this] {
        Track("cboEncoder", true);
        Encoder_Change();
    };
    for (QComboBox* combo : {c.cboInputClk, c.cboOutputClk}) {
        checks_[combo->objectName()] = [this, combo] { Track(combo->objectName(), true); };
    }
    for (QComboBox* combo : {c.cboMSEL, c.cboG7T_MSEL, c.cboInputClk, c.cboOutputClk}) {
        const QString name = combo->objectName();
        QObject::connect(combo, &QComboBox::currentIndexChanged, &w_,
                         [this, name] { Check(name); });
    }
    QObject::connect(c.cboEncoder, &QComboBox::activated, &w_, [this] { Check("cboEncoder"); });
    QObject::connect(c.cboEncoder, &QComboBox::editTextChanged, &w_, [this] { Encoder_Change(); });

    const auto option_group = [this](auto& options, const char* name, bool refresh_analog,
                                     bool v3) {
        checks_[QString::fromLatin1(name)] = [this, name] {
            Track(QString::fromLatin1(name), true);
        };
        for (QRadioButton* option : options) {
            QObject::connect(option, &QRadioButton::toggled, &w_,
                             [this, name, refresh_analog, v3](bool on) {
                                 if (!on) {
                                     return;
                                 }
                                 if (refresh_analog && v3 == V3()) {
                                     // The lower limit of C follows the mode,
                                     // so the fields are checked again even
                                     // when their texts stay the same.
                                     for (int field = 0; field < 3; ++field) {
                                         Show_Analog_Field(field, analog_unit_[field]);
                                         Check((v3 ? c_.txtG7T_AD : c_.txtAD)[field]->objectName());
                                     }
                                 }
                                 Check(QString::fromLatin1(name));
                             });
        }
    };
    option_group(c.optFull_Half, "optFull_Half", false, false);
    option_group(c.optDCLT, "optDCLT", false, false);
    option_group(c.optMode, "optMode", false, false);
    option_group(c.optSources, "optSources", false, false);
    option_group(c.optChannel_1_Mode, "optChannel_1_Mode", true, false);
    option_group(c.optMtr1_Dir, "optMtr1_Dir", false, false);
    option_group(c.optMtr2_Dir, "optMtr2_Dir", false, false);
    option_group(c.optG7T_Sources, "optG7T_Sources", false, true);
    option_group(c.optG7T_Channel_1_Mode, "optG7T_Channel_1_Mode", true, true);
    option_group(c.optG7T_Mtr1_Dir, "optG7T_Mtr1_Dir", false, true);
    option_group(c.optG7T_Mtr2_Dir, "optG7T_Mtr2_Dir", false, true);

    for (QCheckBox* check : {c.chkReset, c.chkAntiStallEnable}) {
        const QString name = check->objectName();
        checks_[name] = [this, name] { Track(name, true); };
        QObject::connect(check, &QCheckBox::toggled, &w_, [this, name] { Check(name); });
    }
    // EM_ME follows the encoder ratio; a click puts it back.
    checks_["chkEM_ME"] = [this] { c_.chkEM_ME->setChecked(!(held_.Encoder_Ratio < 1.0f)); };
    QObject::connect(c.chkEM_ME, &QCheckBox::toggled, &w_, [this] { Check("chkEM_ME"); });

    // Text boxes: the change check and where Enter goes.
    struct Next {
        ScTextBox* box;
        QWidget* next;
    };
    const Next text_boxes[] = {
        {c.txtAD[0], c.txtAD[1]},
        {c.txtAD[1], c.txtAD[2]},
        {c.txtAD[2], c.txtMRC},
        {c.txtMRC, c.txtMHC},
        {c.txtMHC, c.txtRange},
        {c.txtRange, c.txtAccl},
        {c.txtAccl, c.txtVM},
        {c.txtVM, c.txtVI},
        {c.txtVI, nullptr},
        {c.txtG7T_AD[0], c.txtG7T_AD[1]},
        {c.txtG7T_AD[1], c.txtG7T_AD[2]},
        {c.txtG7T_AD[2], c.optG7T_Sources[0]},
        {c.txtG7T_VM, c.txtG7T_VI},
        {c.txtG7T_VI, c.cboG7T_MSEL},
        {c.txtG7T_ACCL, c.txtG7T_DECL},
        {c.txtG7T_DECL, c.optG7T_Mtr1_Dir[0]},
        {c.txtG7T_MRC, c.txtG7T_MHC},
        {c.txtG7T_MHC, c.txtG7T_HCDT},
        {c.txtG7T_HCDT, c.txtG7T_VM},
        {c.txtG7T_Ratio, c.cboOutputClk},
        {c.txtG7T_StepW, c.txtS_S_Debounce},
        {c.txtS_S_Debounce, c.cboInputClk},
        {c.txtPWM[0], c.txtPWM[1]},
        {c.txtPWM[1], c.txtPWM[2]},
        {c.txtPWM[2], c.txtPWM[3]},
        {c.txtPWM[3], c.txtPWM[0]},
        {c.txtRatio, c.txtTrigger},
        {c.txtTrigger, c.txtTrigger},
        {c.txtMaxStepPer, c.txtMaxEncPer},
        {c.txtMaxEncPer, c.cboEncoder},
        {c.mskUserID, c.cmdSpeedControl[1]},
    };
    for (const Next& n : text_boxes) {
        Connect_Text(n.box, n.next);
    }
    // Enter in VI goes on to the step setting of the drive type.
    QObject::connect(c.txtVI, &ScTextBox::Enter_Pressed, &w_, [this] {
        const int type = state_.SC_Drive_Type;
        QWidget* next = type == 2                  ? static_cast<QWidget*>(c_.cboMSEL)
                        : (type == 3 || type == 4) ? static_cast<QWidget*>(c_.optFull_Half[0])
                                                   : static_cast<QWidget*>(c_.txtAccl);
        next->setFocus(Qt::TabFocusReason);
    });

    for (int i = 0; i < 6; ++i) {
        QObject::connect(c.lblUnits[i], &ScClickLabel::Clicked, &w_,
                         [this, i] { lblUnits_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        QObject::connect(c.lblAS_Units[i], &ScClickLabel::Clicked, &w_,
                         [this, i] { lblAS_Units_Click(i); });
    }
}

// Range sets the limits of VI and VM, then re-checks both.
void ScFieldEntry::Range_Change() {
    const sc_rules::RangeCheck range =
        sc_rules::Check_Range(c_.txtRange->text(), state_.SC_Drive_Type);
    Track("txtRange", range.Valid);
    if (!range.Valid) {
        return;
    }
    if (range.Set_Limits) {
        vi_vm_min_ = range.VI_VM_Min;
        vi_vm_max_ = range.VI_VM_Max;
        c_.txtVM->setToolTip(range.VM_Tooltip);
        c_.txtVI->setToolTip(range.VI_Tooltip);
    }
    Check("txtVI");
    Check("txtVM");
}

// The encoder box and the version-3 microstep box set the anti-stall ratio.
// The line count goes into the held image even when the microstep box is
// empty; the ratio and the fields it sets then stay as they are.
void ScFieldEntry::Encoder_Change() {
    const QString lines = c_.cboEncoder->currentText();
    if (lines.isEmpty()) {
        return;
    }
    image_.Encoder_Lines = SC_Encoder_Lines(lines);
    const auto shown = SC_Encoder_Ratio(lines, c_.cboG7T_MSEL->currentText());
    if (!shown) {
        return;
    }
    held_.Encoder_Ratio = shown->Encoder_Ratio;
    c_.txtRatio->setText(shown->txtRatio);
    c_.lblRatio->setText(shown->lblRatio);
    c_.txtTrigger->setText(shown->txtTrigger);
    c_.chkEM_ME->setChecked(shown->chkEM_ME);
    c_.txtRatio->setToolTip(shown->Ratio_Tooltip);
}

void ScFieldEntry::Period_Lost_Focus(int index) {
    ScTextBox* box = index == 0 ? c_.txtMaxStepPer : c_.txtMaxEncPer;
    if (box->text().trimmed().isEmpty()) {
        return;
    }
    box->setText(Round_Period_Text(Text_Value(box->text()), c_.lblAS_Units[index]->text()));
}

void ScFieldEntry::lblUnits_Click(int index) {
    const int field = Analog_Label_Field(index);
    const int mode =
        V3() ? w_.Read_Entries().optG7T_Channel_1_Mode : w_.Read_Entries().optChannel_1_Mode;
    Show_Analog_Field(field, Analog_Label_Click(analog_unit_[field], mode));
}

void ScFieldEntry::Show_Analog_Field(int field, int new_code) {
    SC_Entries entries = w_.Read_Entries();
    const SC_Analog_Display shown = SC_Show_Analog_Field(entries, V3(), field, new_code);
    analog_unit_[field] = shown.Unit_Code;
    c_.lblUnits[shown.Label_Index]->setText(shown.Caption);
    ScTextBox* box = V3() ? c_.txtG7T_AD[field] : c_.txtAD[field];
    box->setText(shown.Text);
    ScUpDown* spinner = V3() ? c_.udcG7T_AD[field] : c_.udcAD[field];
    spinner->setEnabled(true);
    box->setToolTip(shown.Tooltip);
}

void ScFieldEntry::Set_Analog_Units_To_Counts() {
    for (int& unit : analog_unit_) {
        unit = SC_Unit::Counts;
    }
}

// A spinner of an analog field steps one count in the field's unit.
void ScFieldEntry::Step_Analog(int field, int delta) {
    const SC_Entries entries = w_.Read_Entries();
    ScUpDown* spinner = V3() ? c_.udcG7T_AD[field] : c_.udcAD[field];
    const std::int64_t counts = std::clamp<std::int64_t>(
        SC_Analog_Counts(entries, V3(), field) + delta, spinner->Min(), spinner->Max());
    (V3() ? c_.txtG7T_AD[field] : c_.txtAD[field])
        ->setText(Analog_Counts_To_Text(counts, analog_unit_[field]));
}

void ScFieldEntry::lblAS_Units_Click(int index) {
    ScTextBox* box = index == 0 ? c_.txtMaxStepPer : c_.txtMaxEncPer;
    QLabel* label = c_.lblAS_Units[index];
    const SC_Period_Click next = Period_Label_Click(box->text(), label->text());
    label->setText(next.Caption);
    if (!box->text().trimmed().isEmpty()) {
        box->setText(next.Text);
    }
}
