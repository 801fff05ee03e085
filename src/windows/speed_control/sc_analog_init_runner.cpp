/*
 * Drives one SC_Analog_Init from a timer of its own. Start saves the Set button's state, turns the
 * button into Accept, marks the three analog fields blue, shows the sweep captions, restarts
 * Timer1 and starts ticking. Each Tick feeds one controller sample to SC_Analog_Init and, during
 * the sweep, mirrors the readings into the analog boxes. When the phase reaches Finished, End
 * applies any result, restores the button after a failure and puts back the end captions. The
 * runner shares the Analog_Init_Active and Init_Accepted flags with the window.
 */
#include "windows/speed_control/sc_analog_init_runner.h"

#include <QLabel>
#include <QPushButton>

#include "core/link_state.h"
#include "core/shared_state.h"
#include "speed_control/sc_codec.h"
#include "speed_control/sc_units.h"
#include "spi/busy_wait.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"

namespace {}  // namespace

ScAnalogInitRunner::ScAnalogInitRunner(frmSpeedControl& window, const LinkState& link)
    : QObject(&window), w_(window), link_(link) {
    tick_.setInterval(Sample_Interval_MSec);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
}

bool ScAnalogInitRunner::V3() const {
    return v3_;
}

bool ScAnalogInitRunner::Start() {
    if (Running() || w_.Link_Busy() || w_.Closing()) {
        return false;
    }
    // A fresh SC_Analog_Init; whether init_ holds a value is what Running() reports.
    init_.emplace();
    // The layout is captured once; every later box and label lookup uses this value.
    v3_ = w_.V3();
    w_.Analog_Init_Active = true;

    QPushButton* set = w_.Controls().cmdSpeedControl[1];
    // The Set button's enabled and bold states are saved so that End can restore them after a
    // failed sweep or centre.
    set_enabled_ = set->isEnabled();
    set_bold_ = set->font().bold();
    set->setText(QStringLiteral("Accept"));
    // Enabled even if it was disabled before, so that it can be clicked as Accept.
    set->setEnabled(true);

    for (int i = 0; i < 3; ++i) {
        w_.Show_Field_Mark(SC_Analog_Fields[i], SC_Mark::Blue);
    }
    Set_Captions(SC_Init_Sweep_Captions);

    w_.Init_Accepted = false;
    // Stopping and then starting restarts Timer1's 30 s count from this moment.
    w_.Controls().Timer1->stop();
    w_.Controls().Timer1->start();
    tick_.start();
    return true;
}

void ScAnalogInitRunner::Set_Captions(const std::array<const char*, 3>& captions) {
    // The labels are found by layout-specific index; a missing or null label is skipped.
    const std::array<int, 3> labels = SC_Init_Label_Indexes(v3_);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto found = w_.Controls().lblSpeedControl.find(labels[i]);
        if (found != w_.Controls().lblSpeedControl.end() && found->second != nullptr) {
            found->second->setText(QString::fromLatin1(captions[i]));
        }
    }
}

void ScAnalogInitRunner::Tick() {
    // A tick that arrives after End or Abort, or while the window closes, does nothing.
    if (!init_ || w_.Closing()) {
        return;
    }
    // Another command's transaction or wait is running: try next turn.
    if (w_.Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(w_.Handlers());
    // The accept request is passed on before this turn's sample, at every tick while the flag
    // stays set.
    if (w_.Init_Accepted) {
        init_->Accept();
    }
    const SC_Comm_Status status =
        w_.Controller().Read(false, SC_Command::Sample_Read - SC_Command::Read);
    // If the window started closing during the read, stop without applying anything.
    if (w_.Closing()) {
        Abort();
        return;
    }
    // A value is passed only when the read reported Connected; otherwise the status goes in with
    // no value.
    const std::optional<int> value =
        status == SC_Comm_Status::Connected ? w_.Controller().Last_Sample() : std::nullopt;
    // The phase is taken before sampling, so the boxes update only on a turn that both began and
    // ended in the sweep and produced a value.
    const bool sweep = init_->Phase() == SC_Analog_Init::Phase_Id::Sweep;
    init_->Sample(status, value);
    if (sweep && value && init_->Phase() == SC_Analog_Init::Phase_Id::Sweep) {
        Show_Sweep();
    }
    // A short busy wait of twice the link's count follows every sample.
    Busy_Wait(2 * link_.Ten_uSec_Count);
    if (init_->Phase() == SC_Analog_Init::Phase_Id::Finished) {
        End();
    }
}

void ScAnalogInitRunner::Show_Sweep() {
    // Nothing is shown until SC_Analog_Init has a sweep display.
    const auto shown = init_->Sweep_Display();
    if (!shown) {
        return;
    }
    const SC_Entries entries = w_.Read_Entries();
    const std::array<QString, 3> texts = SC_Init_Texts(*shown, entries.Analog_Unit);
    const auto& boxes = v3_ ? w_.Controls().txtG7T_AD : w_.Controls().txtAD;
    for (std::size_t i = 0; i < 3; ++i) {
        // The field entry gets the raw count as well as the box's text.
        w_.Field_Entry().Set_Analog_Count(static_cast<int>(i), (*shown)[i]);
        boxes[i]->setText(texts[i]);
    }
}

void ScAnalogInitRunner::Apply_Result(const SC_Analog_Init::Result_Counts& result) {
    w_.Analog_Init_Active = false;
    w_.Controls().cmdSpeedControl[1]->setEnabled(true);
    // The fields that initialisation rewrites are marked changed before their boxes get new
    // values.
    w_.Controller().Mark_Changed(SC_Init_Changed_Fields());
    const SC_Entries entries = w_.Read_Entries();
    const std::array<std::int64_t, 3> counts = {result.FS, result.C, result.DB};
    const std::array<QString, 3> texts = SC_Init_Texts(counts, entries.Analog_Unit);
    const auto& boxes = v3_ ? w_.Controls().txtG7T_AD : w_.Controls().txtAD;
    // DB first, then C, then FS: each write runs the field's check, also
    // when the box already shows that text from the sweep.
    for (int i = 2; i >= 0; --i) {
        TextBox* box = boxes[static_cast<std::size_t>(i)];
        const QString& text = texts[static_cast<std::size_t>(i)];
        w_.Field_Entry().Set_Analog_Count(i, counts[static_cast<std::size_t>(i)]);
        if (box->text() == text) {
            w_.Field_Entry().Check(SC_Analog_Fields[i]);
        } else {
            box->setText(text);
        }
    }
}

void ScAnalogInitRunner::End() {
    tick_.stop();
    // Copied before the reset, so Running() is already false while the result is applied and the
    // fields are checked.
    const SC_Analog_Init done = *init_;
    init_.reset();
    if (const auto result = done.Result()) {
        Apply_Result(*result);
    }
    // The final status is shown even when the window is closing.
    w_.SC_Show_Comm_Status(done.Comm_Status());
    if (w_.Closing()) {
        w_.Analog_Init_Active = false;
        return;
    }
    using Outcome = SC_Analog_Init::Outcome_Id;
    // Only a failed sweep or centre restores the saved Set button state; after a result,
    // Apply_Result has left the button enabled.
    if (done.Outcome() == Outcome::Sweep_Failed || done.Outcome() == Outcome::Centre_Failed) {
        QPushButton* set = w_.Controls().cmdSpeedControl[1];
        set->setEnabled(set_enabled_);
        QFont font = set->font();
        font.setBold(set_bold_);
        set->setFont(font);
    }
    Set_Captions(SC_Init_End_Captions);
    w_.Analog_Init_Active = false;
    if (done.Outcome() == Outcome::No_Centre_Sample) {
        // Nothing is applied, but the boxes still show the sweep's readings,
        // which no check has seen: they are checked now like any entry, so
        // the marks and the Set button tell what a Set would write.
        for (SC_Field field : SC_Analog_Fields) {
            w_.Field_Entry().Check(field);
        }
    }
}

void ScAnalogInitRunner::Abort() {
    // Nothing is applied, and the captions and Set button are left as they are.
    tick_.stop();
    init_.reset();
    w_.Analog_Init_Active = false;
}
