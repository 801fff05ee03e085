#pragma once

#include "motor_interface/mi_controller.h"
#include "speed_control/sc_image.h"

// The held device records. They belong to the application, not to an editor
// window: they outlive the windows, and setup files save them.
struct DeviceRecords {
    SC_Image SC_Record;
    SC_Held SC_Held_Record;
    MI_Records MI_Record;
};
