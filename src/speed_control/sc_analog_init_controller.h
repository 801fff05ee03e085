#pragma once

#include <optional>

#include "speed_control/sc_analog_init.h"

class ScAnalogInitView;
class ScController;
struct LinkState;

// Analog > Initialize of the Speed Control editor without widgets: the sweep
// and the centre sampling of SC_Analog_Init, one sample read per turn through
// the editor's controller, the analog boxes showing the readings and, at the
// end, the result. One initialisation runs at a time.
//
//   Start()          Set reads "Accept", FS C DB marked blue, captions MAX CTR MIN
//   Sample_Turn()    one sample read (the window's short timer, per turn)
//   Accept()         Accept clicked, or the 30-second timer: the sweep ends
//   ... finished     DB, C, FS written, marked; captions FS C DB; the status
//   Abort()          the window closes: nothing is applied
class ScAnalogInitController {
  public:
    // link: the busy-wait counts between samples.
    ScAnalogInitController(ScController& editor, ScAnalogInitView& view, const LinkState& link);

    // mInit_Click. False (and nothing done) while an initialisation or a
    // transaction runs, or the window is closing.
    bool Start();
    bool Running() const { return init_.has_value(); }
    // True while the analog boxes show live readings: their checks wait.
    bool Live_Readings() const { return live_; }
    void Accept() { accepted_ = true; }
    // One sample read and what it shows; the caller holds the handler scope
    // and has found the link free.
    void Sample_Turn();
    void Abort();

  private:
    void Show_Sweep();
    void Apply_Result(const SC_Analog_Init::Result_Counts& result);
    void End();

    ScController& editor_;
    ScAnalogInitView& view_;
    const LinkState& link_;
    std::optional<SC_Analog_Init> init_;
    bool v3_ = false;  // the layout at the start; a sample read cannot change it
    bool live_ = false;
    bool accepted_ = false;
};
