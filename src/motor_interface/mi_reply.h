#pragma once

#include <optional>
#include <span>

#include "motor_interface/mi_header.h"
#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"

// Decoding of a Motor Interface reply, walking the layout tables.

// A full read's reply in the shown view.
struct MI_Decoded {
    MI_Reply_Layout Layout;
    MI_Field_Set Fields;  // the fields the reply carries in this view
    MI_Image Values;      // their values (the others are left as they were)
    std::optional<int> Fault_Code;
};
// defaults: the record the fixed-defaults layout shows (an L-class drive
// before 3.0 in the Default Parameters view).
MI_Decoded MI_Decode_Reply(std::span<const int> rx, const MI_Drive& drive, MI_View view,
                           const MI_Defaults& defaults);
// The decoded fields into the held image.
void MI_Take_Decoded(MI_Image& image, const MI_Decoded& decoded);

// What every read takes besides the shown fields: the user ID (M-class from
// 2.0 and L-class from 3.0, not in the PWM view; three spaces are no ID) and,
// after a full read of a 2.x drive, the default parameter set.
void MI_Take_Read(std::span<const int> rx, const MI_Drive& drive, bool full, MI_View view,
                  MI_Image& image, MI_Defaults& defaults);

// The L-class default parameter set (its replies carry none).
MI_Defaults MI_L_Class_Defaults();
