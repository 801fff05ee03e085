#pragma once

#include <cstdint>

// Counts a 32-bit counter up from 0 until it reaches count, taking at least
// one step and doing nothing else. The counter is volatile so the loop really
// runs: its length is what Calibrate measured.
void Busy_Wait(std::int32_t count);
