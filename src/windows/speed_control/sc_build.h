#pragma once

#include <QString>

#include "speed_control/sc_settings.h"
#include "windows/common/field_binder.h"

class QWidget;
struct ScControls;

// The Speed Control editor's controls, built with the common factories
// (windows/common/control_builders.h).
namespace sc_build {
// Builds in frame the controls of every setting whose row places it in pane
// for the layout (caption, control, spinner, unit), column by column and
// line by line, and keeps them by field id.
void Bind_Pane(QWidget* frame, ScControls& c, SC_Pane pane, bool v3);
// Keeps the controls a builder made itself for a setting (an option group, a
// list in a frame of its own, a check box) and gives them the row's tooltip.
void Keep(ScControls& c, SC_Field field, bool v3, FieldControls controls);

// The two layouts and the shared controls (one file each).
void Build_Old_Layout(QWidget* parent, ScControls& c);
void Build_Analog_View(QWidget* parent, ScControls& c);
void Build_Motion_View(QWidget* parent, ScControls& c);
void Build_IO_And_PWM_Views(QWidget* parent, ScControls& c);
void Build_Anti_Stall_View(QWidget* parent, ScControls& c);
void Build_Common(QWidget* parent, ScControls& c);
}  // namespace sc_build
