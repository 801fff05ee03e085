#pragma once

#include <QString>

#include "speed_control/sc_fields.h"

class QLabel;
class QWidget;
class TextBox;
class UpDown;
struct ScControls;

// The Speed Control editor's controls, built with the common factories
// (windows/common/control_builders.h).
namespace sc_build {
// A spinner placed just right of its text box, with the limits of the
// field's description row in the layout.
UpDown* Spinner(QWidget* parent, const QString& name, TextBox* buddy, SC_Field field, bool v3);

// The two layouts and the shared controls (one file each).
void Build_Old_Layout(QWidget* parent, ScControls& c);
void Build_Analog_View(QWidget* parent, ScControls& c);
void Build_Motion_View(QWidget* parent, ScControls& c);
void Build_IO_And_PWM_Views(QWidget* parent, ScControls& c);
void Build_Anti_Stall_View(QWidget* parent, ScControls& c);
void Build_Common(QWidget* parent, ScControls& c);
// Caption label lblSpeedControl(index), beside a text box whose top is top.
QLabel* Caption(QWidget* frame, ScControls& c, int index, const char* caption, int left, int top,
                int width);

// Fills ScControls::Fields from the description rows' control names and gives
// each control its row's tooltip. Every named control must exist.
void Map_Fields(const QWidget* root, ScControls& c);
}  // namespace sc_build
