#pragma once

#include <array>
#include <span>

#include "core/device_kind.h"

class SpiLink;
struct ConnectedDevice;

// One identification exchange each way: the command byte and ten data bytes.
constexpr int Identify_Last = 10;
using IdentifyCells = std::array<int, Identify_Last + 1>;

// Whether the identification found a device that the program knows.
enum class IdentifyResult { Known_Device, No_Device };

// Fills the request for the command byte: a read command (bit 6 set) is
// followed by ten data bytes of 255. Returns the index of the last cell to
// send.
int Build_Identify_Command(IdentifyCells& request, int command);

// The simulated answer: cell 1 = the Sim_Device letter, cell 2 = 19,
// cell 3 = 0 (as far as the reply reaches); the other cells are left alone.
void Simulate_Identify(const ConnectedDevice& device, std::span<int> reply);

// One identification transaction (or the simulated answer when Sim_Device is
// set) on the link's current port. The answer is left in reply; Known_Device
// when its cell 1 holds a known letter.
IdentifyResult Identify_Device(const ConnectedDevice& device, SpiLink& link, IdentifyCells& reply);

// Device_Letter, Last_Connected and Caller_Kind for the device that answered
// with letter (the boot loader leaves Device_Letter alone).
void Record_Connection(ConnectedDevice& device, int letter);
