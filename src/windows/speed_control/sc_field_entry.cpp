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
#include "speed_control/sc_analog_init_controller.h"
#include "speed_control/sc_controller.h"
#include "speed_control/sc_encoder.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_tracking.h"
#include "speed_control/sc_units.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_field_host.h"

ScFieldEntry::ScFieldEntry(QObject& context, ScFieldHost& host, ScController& controller,
                           const ScAnalogInitController& analog_init, const SharedState& state,
                           ScControls& controls)
    : w_(context),
      host_(host),
      controller_(controller),
      analog_init_(analog_init),
      state_(state),
      c_(controls) {}

bool ScFieldEntry::V3() const {
    return controller_.V3();
}

sc_rules::Context ScFieldEntry::Rule_Context() const {
    sc_rules::Context context;
    context.Device = &state_;
    context.Drive_Type = state_.SC_Drive_Type;
    context.VI_VM_Min = vi_vm_min_;
    context.VI_VM_Max = vi_vm_max_;
    context.Encoder_Ratio = controller_.Encoder_Ratio();
    return context;
}

void ScFieldEntry::Track(SC_Field field, bool valid, const SC_Entries* entries) {
    host_.Track_Field_Verdict(field, valid, entries);
}

void ScFieldEntry::Check(SC_Field field) {
    Run_Check(field, true);
}

void ScFieldEntry::Run_Check(SC_Field field, bool with_effects, const SC_Entries* entries) {
    // Range (old layout only) sets the VI/VM limits whichever layout shows.
    if (field == SC_Field::Range) {
        if (!c_.txtRange->text().isEmpty()) {
            Range_Change();
        }
        return;
    }
    const bool v3 = V3();
    const ScFieldControl& control = c_.Field(field, v3);
    if (control.Widget() == nullptr) {
        return;
    }
    const SC_Setting& setting = SC_Setting_Of(field);
    // An emptied text box holds no value: it is invalid until something is
    // typed. The User ID box has its own check.
    if (control.Text != nullptr && control.Text->text().trimmed().isEmpty() &&
        setting.Kind != SC_Kind::Chars) {
        if (setting.Rule != SC_Rule::Analog || !analog_init_.Live_Readings()) {
            Track(field, false, entries);
        }
        return;
    }
    switch (field) {
        case SC_Field::FullScale:
        case SC_Field::Center:
        case SC_Field::DB:
            // The boxes show live readings while an initialisation runs.
            if (analog_init_.Live_Readings()) {
                return;
            }
            break;
        case SC_Field::MSEL:
            if (with_effects && v3) {
                Encoder_Change();
            }
            break;
        case SC_Field::Encoder_Lines:
            Track(field, true, entries);
            if (with_effects) {
                Encoder_Change();
            }
            return;
        case SC_Field::EM_ME:
            // EM_ME follows the encoder ratio; a click puts it back.
            if (with_effects) {
                control.Check->setChecked(!(controller_.Encoder_Ratio() < 1.0f));
            }
            return;
        default:
            break;
    }
    if (entries != nullptr) {
        Track(field, sc_rules::Field_Valid(field, v3, *entries, Rule_Context()), entries);
    } else {
        const SC_Entries read = host_.Read_Entries();
        Track(field, sc_rules::Field_Valid(field, v3, read, Rule_Context()), &read);
    }
}

// The checks change no control's contents, so the controls are read once.
void ScFieldEntry::Check_All(int groups) {
    const bool v3 = V3();
    const SC_Entries entries = host_.Read_Entries();
    for (const SC_Setting& setting : SC_All_Settings()) {
        if ((setting.In(v3).Group & groups) != 0) {
            Run_Check(setting.Field, false, &entries);
        }
    }
    if (v3 && (groups & SC_Group::Old) != 0) {
        Run_Check(SC_Field::Range, false);
    }
}

void ScFieldEntry::Changed(SC_Field field, bool v3) {
    // Range sets the VI/VM limits and tooltips whichever layout shows.
    if (field == SC_Field::Range) {
        Check(field);
    } else if (v3 == V3()) {
        Check(field);
    }
}

// Enter in a text box moves the focus to the control of the field its row
// names for the layout.
void ScFieldEntry::Entered(SC_Field field, bool v3) {
    const SC_Field next = SC_Setting_Of(field).In(v3).Enter_Next;
    if (next != SC_Field::Count) {
        c_.Field(next, v3).Widget()->setFocus(Qt::TabFocusReason);
    }
}

void ScFieldEntry::Connect() {
    using namespace sc_rules;
    for (bool v3 : {false, true}) {
        // Connected before the mode's own check: the lower limit of C follows
        // the mode, so the analog fields are checked again even when their
        // texts stay the same.
        for (QRadioButton* option : c_.Field(SC_Field::Input_Mode, v3).Options) {
            QObject::connect(option, &QRadioButton::toggled, &w_, [this, v3](bool on) {
                if (on && v3 == V3()) {
                    for (int i = 0; i < 3; ++i) {
                        Show_Analog_Field(i, analog_unit_[i]);
                        Check(SC_Analog_Fields[i]);
                    }
                }
            });
        }
        c_.Bound[v3 ? 1 : 0].Connect(
            &w_, ListSignal::Any_Change,
            [this, v3](int field) { Changed(static_cast<SC_Field>(field), v3); },
            [this, v3](int field) { Entered(static_cast<SC_Field>(field), v3); });
    }
    // A typed line count reports when chosen; every edit recomputes the ratio.
    QObject::connect(c_.cboEncoder, &QComboBox::editTextChanged, &w_, [this] { Encoder_Change(); });
    for (int field = 0; field < 3; ++field) {
        for (UpDown* spinner : {c_.udcAD[field], c_.udcG7T_AD[field]}) {
            spinner->Step = [this, field](int delta) { Step_Analog(field, delta); };
        }
    }
    for (TextBox* box : c_.txtPWM) {
        box->Key_Filter = [](int key) { return PWM_Key_Allowed(key); };
        QObject::connect(box, &TextBox::Lost_Focus, &w_,
                         [box] { box->setText(PWM_Lost_Focus_Text(box->text())); });
    }
    QObject::connect(c_.txtMaxStepPer, &TextBox::Lost_Focus, &w_, [this] { Period_Lost_Focus(0); });
    QObject::connect(c_.txtMaxEncPer, &TextBox::Lost_Focus, &w_, [this] { Period_Lost_Focus(1); });

    // The User ID: any change is valid; leaving the box checks its length and
    // the factory ID.
    c_.mskUserID->Key_Filter = [this](int key) {
        if (key == 8) {
            return true;
        }
        const QLineEdit* box = c_.mskUserID;
        const int position = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        return UserID_Char_Allowed(position, QChar(key));
    };
    QObject::connect(c_.mskUserID, &TextBox::Lost_Focus, &w_, [this] { UserID_Leave_Check(); });
    // Enter goes on to Set only with an entry that can be written: Set would
    // be disabled under the focus by the check on leaving and hand it on to
    // Exit, where the next Space closes the editor.
    QObject::connect(c_.mskUserID, &TextBox::Enter_Pressed, &w_, [this] {
        if (UserID_Leave_Check()) {
            c_.cmdSpeedControl[1]->setFocus(Qt::TabFocusReason);
        }
    });

    Connect_Old_VI_Enter();
    for (int i = 0; i < 6; ++i) {
        QObject::connect(c_.lblUnits[i], &ClickLabel::Clicked, &w_,
                         [this, i] { lblUnits_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        QObject::connect(c_.lblAS_Units[i], &ClickLabel::Clicked, &w_,
                         [this, i] { lblAS_Units_Click(i); });
    }
}

// Enter in the old layout's VI goes on to the step setting of the drive type.
void ScFieldEntry::Connect_Old_VI_Enter() {
    ScControls& c = c_;
    QObject::connect(c.txtVI, &TextBox::Enter_Pressed, &w_, [this] {
        const int type = state_.SC_Drive_Type;
        QWidget* next = type == 2                  ? static_cast<QWidget*>(c_.cboMSEL)
                        : (type == 3 || type == 4) ? static_cast<QWidget*>(c_.optFull_Half[0])
                                                   : static_cast<QWidget*>(c_.txtAccl);
        next->setFocus(Qt::TabFocusReason);
    });
}

// Range sets the limits of VI and VM, then re-checks both.
void ScFieldEntry::Range_Change() {
    const sc_rules::RangeCheck range =
        sc_rules::Check_Range(c_.txtRange->text(), state_.SC_Drive_Type);
    if (!V3()) {
        Track(SC_Field::Range, range.Valid);
    }
    if (!range.Valid) {
        return;
    }
    if (range.Set_Limits) {
        vi_vm_min_ = range.VI_VM_Min;
        vi_vm_max_ = range.VI_VM_Max;
        c_.txtVM->setToolTip(range.VM_Tooltip);
        c_.txtVI->setToolTip(range.VI_Tooltip);
    }
    Check(SC_Field::VI);
    Check(SC_Field::VM);
}

// The encoder box and the version-3 microstep box set the anti-stall ratio.
// The line count goes into the held image even when the microstep box is
// empty; the ratio and the fields it sets then stay as they are.
void ScFieldEntry::Encoder_Change() {
    const auto shown =
        controller_.Encoder_Changed(c_.cboEncoder->currentText(), c_.cboG7T_MSEL->currentText());
    if (!shown) {
        return;
    }
    c_.txtRatio->setText(shown->txtRatio);
    c_.lblRatio->setText(shown->lblRatio);
    c_.txtTrigger->setText(shown->txtTrigger);
    c_.chkEM_ME->setChecked(shown->chkEM_ME);
    c_.txtRatio->setToolTip(shown->Ratio_Tooltip);
}

void ScFieldEntry::Period_Lost_Focus(int index) {
    TextBox* box = index == 0 ? c_.txtMaxStepPer : c_.txtMaxEncPer;
    if (box->text().trimmed().isEmpty()) {
        return;
    }
    box->setText(Round_Period_Text(Text_Value(box->text()), c_.lblAS_Units[index]->text()));
}

bool ScFieldEntry::UserID_Leave_Check() {
    if (sc_rules::UserID_Invalid_On_Leave(c_.mskUserID->text(), state_.Factory_Mode,
                                          controller_.Device_User_ID())) {
        Track(SC_Field::User_ID, false);
        return false;
    }
    return true;
}

void ScFieldEntry::lblUnits_Click(int index) {
    const int field = Analog_Label_Field(index);
    const int mode = host_.Read_Entries().Index(SC_Field::Input_Mode, V3());
    Show_Analog_Field(field, Analog_Label_Click(analog_unit_[field], mode));
}

void ScFieldEntry::Show_Analog_Field(int field, int new_code) {
    SC_Entries entries = host_.Read_Entries();
    const SC_Analog_Display shown = SC_Show_Analog_Field(entries, V3(), field, new_code);
    analog_unit_[field] = shown.Unit_Code;
    analog_count_[field] = entries.Analog_Count[field];
    c_.lblUnits[shown.Label_Index]->setText(shown.Caption);
    TextBox* box = V3() ? c_.txtG7T_AD[field] : c_.txtAD[field];
    box->setText(shown.Text);
    UpDown* spinner = V3() ? c_.udcG7T_AD[field] : c_.udcAD[field];
    spinner->setEnabled(true);
    box->setToolTip(shown.Tooltip);
}

void ScFieldEntry::Set_Analog_Units_To_Counts() {
    for (int& unit : analog_unit_) {
        unit = SC_Unit::Counts;
    }
}

// A spinner of an analog field steps one count from the field's count, in
// the field's unit.
void ScFieldEntry::Step_Analog(int field, int delta) {
    const SC_Entries entries = host_.Read_Entries();
    UpDown* spinner = V3() ? c_.udcG7T_AD[field] : c_.udcAD[field];
    const std::int64_t counts = std::clamp<std::int64_t>(
        SC_Analog_Counts(entries, V3(), field) + delta, spinner->Min(), spinner->Max());
    analog_count_[field] = counts;
    (V3() ? c_.txtG7T_AD[field] : c_.txtAD[field])
        ->setText(Analog_Counts_To_Text(counts, analog_unit_[field]));
}

void ScFieldEntry::lblAS_Units_Click(int index) {
    TextBox* box = index == 0 ? c_.txtMaxStepPer : c_.txtMaxEncPer;
    QLabel* label = c_.lblAS_Units[index];
    const SC_Period_Click next = Period_Label_Click(box->text(), label->text());
    label->setText(next.Caption);
    if (!box->text().trimmed().isEmpty()) {
        box->setText(next.Text);
    }
}
