#pragma once

#include <QString>

#include "motor_interface/mi_fields.h"
#include "speed_control/sc_fields.h"

// The captions of the editors' option buttons, for showing an option's value
// as the window shows it ("CCW", "Half Step"); the button's number for an
// option without captions here.
QString SC_Option_Text(SC_Field field, bool v3, int index);
QString MI_Option_Text(MI_Field field, int index);
