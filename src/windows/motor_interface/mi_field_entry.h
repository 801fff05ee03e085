#pragma once

#include "motor_interface/mi_fields.h"

class MiController;
class MiView;
class QObject;
struct MiControls;
struct SharedState;

// Field entry of the Motor Interface editor: each control's change check,
// the keys that move the focus on, the PWM boxes' hexadecimal keys and their
// two digits on leaving, and the user ID's check on leaving.
class MiFieldEntry {
  public:
    // context: the window the controls' connections live with; view: what
    // the entry reads of it (the entries, whether it is closing).
    MiFieldEntry(QObject& context, const MiView& view, MiController& controller,
                 const SharedState& state, MiControls& controls);

    void Connect();
    // Runs a field's change check (a box whose text is empty runs none).
    void Check(MI_Field field);

  private:
    void Connect_Boxes();
    void Connect_Lists_And_Options();

    QObject& w_;
    const MiView& view_;
    MiController& controller_;
    const SharedState& state_;
    MiControls& c_;
};
