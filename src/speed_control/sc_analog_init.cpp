/*
 * Runs the analog input initialisation as a state machine fed one read at a time through Sample.
 * Sweep samples widen a highest and lowest window and set the current reading. Accept switches to
 * centre sampling, which sums valid samples and tracks their spread until enough arrive or retries
 * run out. Result turns these totals into FS, C and DB counts once the run has completed.
 */
#include "speed_control/sc_analog_init.h"

#include <algorithm>
#include <cstdlib>

#include "speed_control/sc_tracking.h"
#include "speed_control/sc_units.h"

void SC_Analog_Init::Accept() {
    if (phase_ == Phase_Id::Sweep) {
        phase_ = Phase_Id::Centre;
    }
}

void SC_Analog_Init::Finish(Outcome_Id outcome, SC_Comm_Status status) {
    phase_ = Phase_Id::Finished;
    outcome_ = outcome;
    comm_status_ = status;
}

void SC_Analog_Init::Sample(SC_Comm_Status read_status, std::optional<int> value) {
    if (phase_ == Phase_Id::Sweep) {
        if (read_status != SC_Comm_Status::Connected) {
            // A failed sweep read always reports Lost, whatever status the read itself gave.
            Finish(Outcome_Id::Sweep_Failed, SC_Comm_Status::Lost);
            return;
        }
        if (value) {
            max_ = std::max(max_, *value);
            min_ = std::min(min_, *value);
            current_ = *value;
        }
        return;
    }
    if (phase_ != Phase_Id::Centre) {
        return;
    }
    if (read_status != SC_Comm_Status::Connected) {
        Finish(Outcome_Id::Centre_Failed, read_status);
        return;
    }
    if (!value) {
        if (retries_ == 0) {
            // n_ starts at 1, so n_ > 1 means at least one valid centre sample arrived.
            Finish(n_ > 1 ? Outcome_Id::Completed : Outcome_Id::No_Centre_Sample,
                   SC_Comm_Status::Connected);
            return;
        }
        --retries_;
        return;
    }
    sum_ += *value;
    cmax_ = std::max(cmax_, *value);
    cmin_ = std::min(cmin_, *value);
    ++n_;
    // With n_ starting at 1, the 50th valid sample makes n_ 51 and completes the run.
    if (n_ > Centre_Samples) {
        Finish(Outcome_Id::Completed, SC_Comm_Status::Connected);
    }
}

std::optional<std::array<std::int64_t, 3>> SC_Analog_Init::Sweep_Display() const {
    if (!current_) {
        return std::nullopt;
    }
    return std::array<std::int64_t, 3>{max_, *current_, min_};
}

std::optional<SC_Analog_Init::Result_Counts> SC_Analog_Init::Result() const {
    if (outcome_ != Outcome_Id::Completed) {
        return std::nullopt;
    }
    // n_ - 1 is the count of valid centre samples. For example, a sum of 25000 over 50 samples
    // gives an average of 500.
    const std::int64_t avg = sum_ / (n_ - 1);
    const std::int64_t d1 = std::llabs(max_ - avg);
    const std::int64_t d2 = std::llabs(min_ - avg);
    // The distance from the centre to the nearer end of the sweep.
    const std::int64_t d = (d2 > 0 && d2 < d1) ? d2 : d1;
    // With a sweep of 1000 to 200 and an average of 500, d1 is 500 and d2 is 300, giving FS 800, C
    // 500 and DB equal to the centre samples' spread. A d2 of 0 falls back to d1.
    return Result_Counts{avg + d, avg, cmax_ - cmin_};
}

SC_Field_Set SC_Init_Changed_Fields() {
    return SC_Fields({SC_Field::FullScale, SC_Field::Center});
}

std::array<QString, 3> SC_Init_Texts(const std::array<std::int64_t, 3>& counts,
                                     const int analog_units[3]) {
    std::array<QString, 3> texts;
    for (int i = 0; i < 3; ++i) {
        texts[static_cast<std::size_t>(i)] =
            Analog_Counts_To_Text(counts[static_cast<std::size_t>(i)], analog_units[i]);
    }
    return texts;
}
