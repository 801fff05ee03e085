/*
 * Drives an SC_Analog_Init from the editor. Start creates it and prepares the view. Each
 * Sample_Turn, called while the view samples, reads one sample through the editor, feeds it in and
 * updates the sweep display. When the run finishes, End shows the result, the status and the
 * captions, and Abort drops the run if the view closes mid-read. init_ holds a run only between
 * Start and End or Abort, and v3_ is held for the whole run.
 */
#include "speed_control/sc_analog_init_controller.h"

#include "core/link_state.h"
#include "speed_control/sc_analog_init_view.h"
#include "speed_control/sc_controller.h"
#include "spi/busy_wait.h"

ScAnalogInitController::ScAnalogInitController(ScController& editor, ScAnalogInitView& view,
                                               const LinkState& link)
    : editor_(editor), view_(view), link_(link) {}

bool ScAnalogInitController::Start() {
    // Refuses a second run, a busy link or a closing view, and returns false without touching the
    // view.
    if (Running() || view_.Link_Busy() || view_.Closing()) {
        return false;
    }
    init_.emplace();
    // Taken once, so every view call of this run gets the same value.
    v3_ = editor_.V3();
    live_ = true;
    accepted_ = false;
    view_.Show_Accept_Button();
    for (SC_Field field : SC_Analog_Fields) {
        view_.Show_Mark(field, SC_Mark::Blue);
    }
    view_.Show_Analog_Captions(v3_, SC_Init_Sweep_Captions);
    view_.Start_Sampling();
    return true;
}

void ScAnalogInitController::Sample_Turn() {
    if (!init_ || view_.Closing()) {
        return;
    }
    if (accepted_) {
        // Applied before the read, so this turn's sample already counts as a centre sample. Accept
        // does nothing after the sweep.
        init_->Accept();
    }
    const SC_Comm_Status status = editor_.Read(false, SC_Command::Sample_Read - SC_Command::Read);
    // The view can close during the read. The run is then dropped without a result, status or
    // captions.
    if (view_.Closing()) {
        Abort();
        return;
    }
    // A failed read passes no value, so Sample sees only the failure status.
    const std::optional<int> value =
        status == SC_Comm_Status::Connected ? editor_.Last_Sample() : std::nullopt;
    const bool sweep = init_->Phase() == SC_Analog_Init::Phase_Id::Sweep;
    init_->Sample(status, value);
    // The display updates only for a valid sample that leaves the run still sweeping.
    if (sweep && value && init_->Phase() == SC_Analog_Init::Phase_Id::Sweep) {
        Show_Sweep();
    }
    // The wait follows every read, including the last one before End.
    Busy_Wait(2 * link_.Ten_uSec_Count);
    if (init_->Phase() == SC_Analog_Init::Phase_Id::Finished) {
        End();
    }
}

void ScAnalogInitController::Show_Sweep() {
    const auto shown = init_->Sweep_Display();
    if (!shown) {
        return;
    }
    const std::array<int, 3> units = view_.Analog_Units();
    const std::array<QString, 3> texts = SC_Init_Texts(*shown, units.data());
    for (std::size_t i = 0; i < 3; ++i) {
        view_.Show_Analog_Count(v3_, static_cast<int>(i), (*shown)[i], texts[i], false);
    }
}

void ScAnalogInitController::Apply_Result(const SC_Analog_Init::Result_Counts& result) {
    live_ = false;
    view_.Enable_Set_Button();
    editor_.Mark_Changed(SC_Init_Changed_Fields());
    const std::array<int, 3> units = view_.Analog_Units();
    const std::array<std::int64_t, 3> counts = {result.FS, result.C, result.DB};
    const std::array<QString, 3> texts = SC_Init_Texts(counts, units.data());
    // DB first, then C, then FS: each write runs the field's check, also
    // when the box already shows that text from the sweep.
    for (int i = 2; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        view_.Show_Analog_Count(v3_, i, counts[k], texts[k], true);
    }
}

void ScAnalogInitController::End() {
    view_.Stop_Sampling();
    // Copied, then reset, so init_ is empty before any of the view calls that follow.
    const SC_Analog_Init done = *init_;
    init_.reset();
    if (const auto result = done.Result()) {
        // A completed run with at least one valid centre sample writes its counts into the boxes.
        Apply_Result(*result);
    }
    view_.Show_Comm_Status(done.Comm_Status());
    // A closing view gets the status but keeps its captions and buttons.
    if (view_.Closing()) {
        live_ = false;
        return;
    }
    using Outcome = SC_Analog_Init::Outcome_Id;
    if (done.Outcome() == Outcome::Sweep_Failed || done.Outcome() == Outcome::Centre_Failed) {
        // Only failed reads restore the Set button. A completed run already enabled it in
        // Apply_Result.
        view_.Restore_Set_Button();
    }
    view_.Show_Analog_Captions(v3_, SC_Init_End_Captions);
    live_ = false;
    if (done.Outcome() == Outcome::No_Centre_Sample) {
        // Nothing is applied, but the boxes still show the sweep's readings,
        // which no check has seen: they are checked now like any entry, so
        // the marks and the Set button tell what a Set would write.
        for (SC_Field field : SC_Analog_Fields) {
            view_.Check_Field(field);
        }
    }
}

void ScAnalogInitController::Abort() {
    view_.Stop_Sampling();
    init_.reset();
    live_ = false;
}
