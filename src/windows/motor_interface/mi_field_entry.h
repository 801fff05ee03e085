#pragma once

#include "motor_interface/mi_fields.h"

class frmMotorInterface;
struct MiControls;
struct SharedState;

// Field entry of the Motor Interface editor: each control's change check,
// the keys that move the focus on, the PWM boxes' hexadecimal keys and their
// two digits on leaving, and the user ID's check on leaving.
class MiFieldEntry {
  public:
    MiFieldEntry(frmMotorInterface& window, const SharedState& state, MiControls& controls);

    void Connect();
    // Runs a field's change check (a box whose text is empty runs none).
    void Check(MI_Field field);

  private:
    void Connect_Boxes();
    void Connect_Lists_And_Options();

    frmMotorInterface& w_;
    const SharedState& state_;
    MiControls& c_;
};
