#pragma once

#include <vector>

#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_layout.h"

// Builds a Motor Interface request into tx (grown when short) and returns its
// data byte count. Cell 0 is the command, with the PWM bit in the PWM view.
// A read (command 0x40) asks with data bytes of 255: 15 for the full read
// (9 for an H-class drive at exactly 2.0), 8 more with the extra bytes. A
// write takes its values from the entries: the user ID first when the layout
// carries it (three spaces unless the entry holds exactly three characters),
// then the fields by number, the checksum over the command and every data
// byte before it, and 255 up to the layout's field count.
int MI_Build_Request(int command, const MI_Drive& drive, MI_View view, bool extra_bytes,
                     const MI_Entries& entries, std::vector<int>& tx);
