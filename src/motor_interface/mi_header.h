#pragma once

#include <QString>
#include <optional>
#include <span>

#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"

struct ConnectedDevice;

// What the first three bytes of a Motor Interface reply say.
struct MI_Header {
    int Letter = 0;  // 'M', 'L', 'H', 'l' or 'h'
    MI_Class Class = MI_Class::M;
    QString Version_Text;  // "3.1.05"
    float Version = 0.0f;  // 3.1
};
// Nothing when byte 1 is no Motor Interface letter.
std::optional<MI_Header> MI_Parse_Header(std::span<const int> rx);

// Takes a header into the device record: the drive class always; the
// version text only from a real device (a simulation's version comes from
// the -v switch), its number only when it is not forced.
void MI_Apply_Header(ConnectedDevice& device, const MI_Header& header);

// The class and version the layouts of the connected drive depend on.
MI_Drive MI_Drive_Of(const ConnectedDevice& device);
