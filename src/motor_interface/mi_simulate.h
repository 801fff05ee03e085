#pragma once

#include <vector>

#include "motor_interface/mi_entries.h"

// The reply a simulated Motor Interface gives to a read, built from what the
// editor's controls hold: letter in byte 1, the user ID "KVL" where the layout
// carries one, the user block (and on an M-class 2.x drive the same values as
// its default block), the fault byte 0. pwm_view: the "Motor Parameters"
// entry is checked and shown, so the PWM registers answer in bytes 4..7.
// The version bytes are left at 255: a simulation's version is the -v
// switch's. The block follows the letter's drive class, so an 'l' answers
// as the H-class drive it is read as.
void MI_Simulate_Reply(int letter, float version, const MI_Entries& entries, bool pwm_view,
                       std::vector<int>& rx);
