#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "speed_control/sc_comm_status.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_tracking.h"

// What Analog > Initialize asks of the Speed Control window. The window
// implements it; tests give the initialisation a recording fake.
class ScAnalogInitView {
  public:
    virtual ~ScAnalogInitView() = default;

    // A transaction or a wait is running: no initialisation starts.
    virtual bool Link_Busy() const = 0;
    // The window has been closed.
    virtual bool Closing() const = 0;

    // The sample turns: the window calls ScAnalogInitController::Sample_Turn
    // once per event-loop turn from Start_Sampling on, and Accept when the
    // 30-second timer (restarted here) ticks.
    virtual void Start_Sampling() = 0;
    virtual void Stop_Sampling() = 0;

    // Set reads "Accept" and is enabled; Restore_Set_Button gives it back the
    // state it had before, Enable_Set_Button only enables it.
    virtual void Show_Accept_Button() = 0;
    virtual void Restore_Set_Button() = 0;
    virtual void Enable_Set_Button() = 0;

    // The captions of FS, C and DB in the layout (v3: version 3), "MAX",
    // "CTR", "MIN" meanwhile.
    virtual void Show_Analog_Captions(bool v3, const std::array<const char*, 3>& captions) = 0;
    // The unit codes of FS, C and DB (SC_Entries::Analog_Unit).
    virtual std::array<int, 3> Analog_Units() const = 0;
    // Analog field 0..2 (FS, C, DB) of the layout shows count as text; the
    // count is kept for the field first. check: run the field's check also
    // when the box already shows that text (a new text runs it anyway).
    virtual void Show_Analog_Count(bool v3, int field, std::int64_t count, const QString& text,
                                   bool check) = 0;
    // Runs a field's change check as typing would.
    virtual void Check_Field(SC_Field field) = 0;
    virtual void Show_Mark(SC_Field field, SC_Mark mark) = 0;
    virtual void Show_Comm_Status(SC_Comm_Status status) = 0;
};
