#pragma once

#include <QString>

struct ConnectedDevice;

// Sets Fault_Short and Fault_Text from a device fault byte 0..255.
void Decode_Fault(ConnectedDevice& device, int code);

// Whether a microstep resolution is allowed for the connected firmware.
bool MSEL_Valid(const ConnectedDevice& device, int value);
