// What Analog > Initialize shows (ScAnalogInitView): the Set button as
// Accept, the captions and readings of FS, C and DB, the sample turns.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "speed_control/sc_analog_init.h"
#include "windows/common/control_kit.h"
#include "windows/common/fit_controls.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"

// Runs the analog initialization screen of the Speed Control window. It starts and stops the
// sampling ticks, turns the Set button into Accept and back, writes the FS, C and DB captions and
// puts each sampled count into its box. Show_Accept_Button saves the button's enabled and bold
// state in set_enabled_before_init_ and set_bold_before_init_. Restore_Set_Button reads that saved
// state, so it must come after Show_Accept_Button.
void frmSpeedControl::Start_Sampling() {
    // Stopping first makes Timer1 count a full interval from now, even when it was already
    // running.
    c_.Timer1->stop();
    c_.Timer1->start();
    init_tick_->start();
}

void frmSpeedControl::Stop_Sampling() {
    init_tick_->stop();
}

void frmSpeedControl::Show_Accept_Button() {
    QPushButton* set = c_.cmdSpeedControl[1];
    // Saved before the button changes, so Restore_Set_Button can put back the state it had.
    set_enabled_before_init_ = set->isEnabled();
    set_bold_before_init_ = set->font().bold();
    set->setText(QStringLiteral("Accept"));
    set->setEnabled(true);
}

void frmSpeedControl::Restore_Set_Button() {
    QPushButton* set = c_.cmdSpeedControl[1];
    set->setEnabled(set_enabled_before_init_);
    Set_Bold(set, set_bold_before_init_);
}

void frmSpeedControl::Enable_Set_Button() {
    c_.cmdSpeedControl[1]->setEnabled(true);
}

void frmSpeedControl::Show_Analog_Captions(bool v3, const std::array<const char*, 3>& captions) {
    for (std::size_t i = 0; i < 3; ++i) {
        // A field whose Caption is null is skipped.
        if (QLabel* caption = c_.Field(SC_Analog_Fields[i], v3).Caption) {
            caption->setText(QString::fromLatin1(captions[i]));
        }
    }
}

std::array<int, 3> frmSpeedControl::Analog_Units() const {
    const SC_Entries entries = Read_Entries();
    return {entries.Analog_Unit[0], entries.Analog_Unit[1], entries.Analog_Unit[2]};
}

void frmSpeedControl::Show_Analog_Count(bool v3, int field, std::int64_t count, const QString& text,
                                        bool check) {
    // v3 picks the G7T boxes. field indexes both the box array and SC_Analog_Fields, so it must be
    // 0 to 2.
    TextBox* box = (v3 ? c_.txtG7T_AD : c_.txtAD)[static_cast<std::size_t>(field)];
    // The count is stored whether or not the box text changes.
    fields_->Set_Analog_Count(field, count);
    // When asked to check and the box already shows this text, the field is checked directly
    // instead of the same text being written again.
    if (check && box->text() == text) {
        fields_->Check(SC_Analog_Fields[field]);
    } else {
        box->setText(text);
    }
}

void frmSpeedControl::Check_Field(SC_Field field) {
    fields_->Check(field);
}
