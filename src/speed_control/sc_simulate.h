#pragma once

#include <vector>

struct ConnectedDevice;
struct SC_Held;
struct SC_Blocks;
struct SC_Entries;

// The simulated Speed Control: fills the reply rx (grown when short) as the device would answer any
// read, from what the editor's controls hold. Byte 1 is the first letter of
// Sim_Device; bytes 2 and 3 come from Firmware_Version_Text ("3.1.05" gives
// 0x31 and 5; without a text 0x10 for "S"/"s", else 0x13, and 0). The body is
// the write encoding of each field at its reply position for the layout that
// Firmware_Version and the block selections choose (the pre-3 reply always
// with the DCLT byte), the fault code is 0, and every other cell reads 255.
void SC_Simulate_Reply(const ConnectedDevice& state, const SC_Held& held, const SC_Blocks& blocks,
                       const SC_Entries& entries, std::vector<int>& rx);
