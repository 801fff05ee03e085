#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "speed_control/sc_comm_status.h"
#include "speed_control/sc_fields.h"

// The analog input initialisation without widgets: it is fed one sample read
// at a time and says what the editor shows and, at the end, which full scale
// (FS), centre (C) and deadband (DB) the fields get.
//
//   Sweep   every valid sample moves the highest and lowest reading; the
//           editor shows highest, current and lowest in FS, C and DB. Ends
//           when the user accepts (or the 30-second timer does) or a read
//           fails.
//   Centre  up to 50 valid samples of the resting input; a not-valid sample
//           uses up one of three retries, the fourth ends the sampling. A
//           failed read ends everything without a result.
//
//     SC_Analog_Init init;
//     while (init.Phase() != SC_Analog_Init::Phase_Id::Finished) {
//         if (accepted) init.Accept();
//         init.Sample(status, value);   // status Connected: the device answered
//     }
//     if (init.Result()) ... write DB, C, FS; init.Comm_Status() for the label
class SC_Analog_Init {
  public:
    enum class Phase_Id { Sweep, Centre, Finished };
    enum class Outcome_Id { Running, Completed, No_Centre_Sample, Sweep_Failed, Centre_Failed };

    // Valid centre samples taken at most, and not-valid ones tolerated.
    static constexpr int Centre_Samples = 50;
    static constexpr int Centre_Retries = 3;

    struct Result_Counts {
        std::int64_t FS = 0;
        std::int64_t C = 0;
        std::int64_t DB = 0;
    };

    Phase_Id Phase() const { return phase_; }
    Outcome_Id Outcome() const { return outcome_; }

    // The user accepted (or Timer1 ticked): the sweep ends, the next sample
    // is a centre sample. Nothing happens in another phase.
    void Accept();

    // One sample read: read_status Connected when the device answered (any
    // other value is the read's failure status), value the sample or nothing
    // when the device marked it not valid. Ignored once finished.
    void Sample(SC_Comm_Status read_status, std::optional<int> value);

    // Sweep display: highest, current and lowest reading in counts (FS, C, DB
    // boxes); nothing before the first valid sweep sample.
    std::optional<std::array<std::int64_t, 3>> Sweep_Display() const;

    // The result, once completed with at least one valid centre sample.
    std::optional<Result_Counts> Result() const;

    // The connection status the editor shows at the end: Connected after a
    // completed initialisation (also when no centre sample was valid), Lost
    // after a failed sweep read, the read's own status after a failed centre
    // read.
    SC_Comm_Status Comm_Status() const { return comm_status_; }

    int Sweep_Max() const { return max_; }
    int Sweep_Min() const { return min_; }

  private:
    void Finish(Outcome_Id outcome, SC_Comm_Status status);

    Phase_Id phase_ = Phase_Id::Sweep;
    Outcome_Id outcome_ = Outcome_Id::Running;
    SC_Comm_Status comm_status_ = SC_Comm_Status::Connected;
    // Sweep.
    int max_ = 0;
    int min_ = 1024;
    std::optional<int> current_;
    // Centre.
    std::int64_t sum_ = 0;
    int cmax_ = 0;
    int cmin_ = 1024;
    int n_ = 1;
    int retries_ = Centre_Retries;
};

// The captions the labels show during an initialisation, and afterwards.
inline constexpr std::array<const char*, 3> SC_Init_Sweep_Captions = {"MAX", "CTR", "MIN"};
inline constexpr std::array<const char*, 3> SC_Init_End_Captions = {"FS", "C", "DB"};
// The fields marked changed when an initialisation completes: FS and C.
SC_Field_Set SC_Init_Changed_Fields();
// Counts of FS, C and DB written in each field's unit code.
std::array<QString, 3> SC_Init_Texts(const std::array<std::int64_t, 3>& counts,
                                     const int analog_units[3]);
