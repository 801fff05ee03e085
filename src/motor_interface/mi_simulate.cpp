/*
 * Fills a reply buffer as a device would answer a read. The entry values go through the same row
 * tables the decoder reads, so a simulated reply decodes back into what the controls held.
 */
#include "motor_interface/mi_simulate.h"

#include <algorithm>

#include "motor_interface/mi_layout.h"

namespace {

// Grows the buffer with 255, the value of a byte the device did not send, and keeps only the low
// byte of the value.
void Put(std::vector<int>& rx, int pos, int value) {
    if (static_cast<int>(rx.size()) <= pos) {
        rx.resize(static_cast<std::size_t>(pos) + 1, 255);
    }
    rx[static_cast<std::size_t>(pos)] = value & 0xFF;
}

}  // namespace

void MI_Simulate_Reply(int letter, float version, const MI_Entries& entries, bool pwm_view,
                       std::vector<int>& rx) {
    // Cells the layout leaves unwritten read as unsent bytes.
    std::fill(rx.begin(), rx.end(), 255);
    // A letter with no drive class falls back to the H-class layout.
    const MI_Drive drive{MI_Class_Of_Letter(letter).value_or(MI_Class::H), version};
    Put(rx, 1, letter);
    const auto value_of = [&entries](MI_Field field) {
        return static_cast<double>(MI_Entry_Value(entries, field));
    };
    if (pwm_view && drive.Has_PWM()) {
        protocol::Put_Rows(rx, MI_PWM_Reply_Rows(), 0, value_of);
        Put(rx, 8, 0);
        return;
    }
    const int b = MI_Base_Offset(drive);
    if (b == 3) {
        Put(rx, 4, 'K');
        Put(rx, 5, 'V');
        Put(rx, 6, 'L');
    }
    const auto rows = MI_Block_Rows(drive);
    protocol::Put_Rows(rx, rows, b, value_of);
    if (drive.Old_M() && drive.Version >= MI_Version_2_0) {
        protocol::Put_Rows(rx, rows, b + 4, value_of);
    }
    if (const auto fault = MI_Reply_Layout_Of(drive, MI_View::User).Fault_Pos) {
        Put(rx, *fault, 0);
    }
}
