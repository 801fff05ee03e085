#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "speed_control/sc_analog_init.h"

class frmSpeedControl;
struct LinkState;

// Analog > Initialize of the Speed Control editor: the sweep and the centre
// sampling of SC_Analog_Init run one sample per event-loop turn on a short
// timer, so the window stays live and the processor idles between samples.
// The Set button reads "Accept" meanwhile; a click on it or Timer1's tick
// sets the window's Init_Accepted, which ends the sweep. One initialisation
// runs at a time; closing the window ends it without applying anything.
class ScAnalogInitRunner : public QObject {
  public:
    // link: the busy-wait counts between samples.
    ScAnalogInitRunner(frmSpeedControl& window, const LinkState& link);

    // mInit_Click. False (and nothing done) while an initialisation or a
    // transaction runs.
    bool Start();
    bool Running() const { return init_.has_value(); }
    // The window closes: stop at once, nothing is applied.
    void Abort();

    // Milliseconds between samples (tests keep the default).
    static constexpr int Sample_Interval_MSec = 1;

  private:
    void Tick();
    void Show_Sweep();
    void Apply_Result(const SC_Analog_Init::Result_Counts& result);
    void End();
    void Set_Captions(const std::array<const char*, 3>& captions);
    bool V3() const;

    frmSpeedControl& w_;
    const LinkState& link_;
    QTimer tick_;
    std::optional<SC_Analog_Init> init_;
    bool v3_ = false;  // the layout at the start; a sample read cannot change it
    bool set_enabled_ = true;
    bool set_bold_ = false;
};
