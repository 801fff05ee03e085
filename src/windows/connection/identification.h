#pragma once

class SpiLink;
struct SharedState;

// What a device's identification letter (receive cell 1) stands for.
enum class DeviceKind { None, Motor_Interface, Speed_Control, Boot_Loader };

DeviceKind Device_Kind_Of(int letter);

// Fills Tx_Buffer for the command byte: a read command (bit 6 set) is followed
// by ten data bytes of 255. Returns the index of the last cell to send.
int Build_Identify_Command(SharedState& state, int command);

// The simulated answer: cell 1 = the Sim_Device letter, cell 2 = 19, cell 3 = 0.
void Simulate_Identify(SharedState& state);

// One identification transaction (or the simulated answer) on the current
// port: 0 when cell 1 holds a known letter, 3 otherwise. The answer stays in
// Rx_Buffer.
int Identify_Device(SharedState& state, SpiLink& link);

// Device_Letter, Last_Connected and Caller_Kind for the device that answered
// with letter (the boot loader leaves Device_Letter alone).
void Record_Connection(SharedState& state, int letter);
