#pragma once

#include <cstdint>
#include <optional>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_fields.h"

class QObject;
class QWidget;
class ScAnalogInitController;
class ScController;
class ScFieldHost;
class TextBox;
struct ScControls;
struct SharedState;

// Field entry of the Speed Control editor: every control's change, click,
// key and focus events run the field's check (the rule of its description
// row, speed_control/sc_field_rules.h) and report the verdict to change
// tracking; Enter moves the focus on.
class ScFieldEntry {
  public:
    // host: the window the controls are on (context: the QObject their
    // connections live with); state: the switches and the device the checks
    // depend on.
    ScFieldEntry(QObject& context, ScFieldHost& host, ScController& controller,
                 const ScAnalogInitController& analog_init, const SharedState& state,
                 ScControls& controls);

    void Connect();

    // Runs the check of a field of the active layout as a change of its text
    // or a click would (a text box with an empty text reports nothing).
    void Check(SC_Field field);
    // Re-checks every field of the active layout in the named SC_Group
    // groups: after a read, the fields it refilled; after Defaults, all.
    void Check_All(int groups);

    // The unit-label clicks and the analog re-display.
    void lblUnits_Click(int index);
    void lblAS_Units_Click(int index);
    void Show_Analog_Field(int field, int new_code);

    int Analog_Unit(int field) const { return analog_unit_[field]; }
    void Set_Analog_Units_To_Counts();
    // The count behind analog field 0..2 (SC_Entries::Analog_Count); set
    // before a text that shows it is written.
    const std::optional<std::int64_t>& Analog_Count(int field) const {
        return analog_count_[field];
    }
    void Set_Analog_Count(int field, std::optional<std::int64_t> count) {
        analog_count_[field] = count;
    }
    std::int64_t VI_VM_Min() const { return vi_vm_min_; }
    std::int64_t VI_VM_Max() const { return vi_vm_max_; }

  private:
    // A change or click on a field's control in a layout.
    void Changed(SC_Field field, bool v3);
    // The field's check; with_effects: as the user's change runs it (the
    // microstep and encoder boxes recompute the encoder ratio).
    // entries: the controls' contents when the caller has just read them.
    void Run_Check(SC_Field field, bool with_effects, const SC_Entries* entries = nullptr);
    void Entered(SC_Field field, bool v3);
    void Connect_Old_VI_Enter();
    void Track(SC_Field field, bool valid, const SC_Entries* entries = nullptr);
    void Range_Change();
    void Encoder_Change();
    void Period_Lost_Focus(int index);
    // The User ID's check on leaving: false, and the field marked invalid,
    // when the entry cannot be written.
    bool UserID_Leave_Check();
    void Step_Analog(int field, int delta);
    sc_rules::Context Rule_Context() const;
    bool V3() const;

    QObject& w_;
    ScFieldHost& host_;
    ScController& controller_;
    const ScAnalogInitController& analog_init_;
    const SharedState& state_;
    ScControls& c_;
    int analog_unit_[3] = {1, 1, 1};
    std::optional<std::int64_t> analog_count_[3];
    std::int64_t vi_vm_min_ = 0;
    std::int64_t vi_vm_max_ = 0;
};
