#pragma once

#include <QString>

struct SharedState;

// Sets Fault_Short and Fault_Text from a device fault byte 0..255.
void Decode_Fault(SharedState& state, int code);

// Whether a microstep resolution is allowed for the connected firmware.
bool MSEL_Valid(const SharedState& state, int value);
