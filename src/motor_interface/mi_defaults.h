#pragma once

#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"

// Defaults / Factory: what the controls show and, when adopted (the editor's
// opening), what the held image becomes.
struct MI_Default_Show {
    MI_Entries Entries;
    MI_Field_Set Shown;  // the fields whose controls get the entries
};

// adopt: the defaults also become the held values (factory values from 3.0,
// with a simulated device, below 2.0, on H-class drives and in the Default
// Parameters view; otherwise the drive's default set); the PWM registers
// always take the class's values.
MI_Default_Show MI_Apply_Defaults(bool adopt, const MI_Drive& drive, MI_View view, bool simulated,
                                  const MI_Defaults& defaults, MI_Image& image);
