#pragma once

#include <QString>

#include "speed_control/sc_codec.h"

// Showing a decoded reply: the values of the layout just read go into the
// entries, analog fields in their current units and periods in their labels'
// units. A microstep count or clock type that matches no list entry leaves the
// combo's previous selection.
void SC_Show_Decoded(const SC_Image& image, const SC_Reply& reply, const SC_Held& held,
                     int drive_type, SC_Entries& entries);

// Which frames the pre-3 window shows, from the firmware and the type letter.
struct SC_Display_Settings {
    bool Has_Sources = false;
    bool Has_A1_Mode = false;
    int Motor_Count = 0;
    bool Has_Fault = false;
};
SC_Display_Settings SC_Display_Settings_For(float firmware_version, int letter);
