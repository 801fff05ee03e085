// The bit-level side of the link: one byte on the parallel-port lines, the
// busy-wait calibration and the helpers around them.
#include <cmath>

#include "core/link_state.h"
#include "core/text_value.h"
#include "spi/busy_wait.h"
#include "spi/clock.h"
#include "spi/delay_timer.h"
#include "spi/port_io.h"
#include "spi/spi_link.h"
#include "spi/spi_slave.h"

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}  // namespace

SpiLink::SpiLink(LinkState& state, PortIo& port_io, SerialPort& comm, DelayTimer& delay,
                 Clock& clock)
    : state_(state), port_io_(port_io), comm_(comm), delay_(delay), clock_(clock) {}

// Returns 0 without touching the port when LPT_Base is 0. Shadow starts at 0, so the select line
// stays low and each write only moves MOSI and the clock.
int SpiLink::Shift_Byte(int value) {
    const std::uint16_t base = state_.LPT_Base;
    if (base == 0) {
        return 0;
    }
    int shadow = 0;
    int result = 0;
    // The most significant bit goes first. For value 0xA5, bit 7 (mask 0x80) is 1 and sets MOSI,
    // then bit 6 (mask 0x40) is 0 and clears it.
    for (int bit = 7; bit >= 0; --bit) {
        const int mask = 1 << bit;
        // Each of the three line changes is preceded by a ten-microsecond busy wait. That gives
        // the device time between setting data, the rising edge and the falling edge.
        Busy_Wait(state_.Ten_uSec_Count);
        shadow = (value & mask) != 0 ? (shadow | spi_pins::Mosi) : (shadow & ~spi_pins::Mosi);
        port_io_.Outp(base, static_cast<std::uint8_t>(shadow));
        Busy_Wait(state_.Ten_uSec_Count);
        shadow |= spi_pins::Clock;
        port_io_.Outp(base, static_cast<std::uint8_t>(shadow));
        Busy_Wait(state_.Ten_uSec_Count);
        shadow &= ~spi_pins::Clock;
        port_io_.Outp(base, static_cast<std::uint8_t>(shadow));
        // The device's bit is read after the falling edge; a failed read
        // counts as a low line.
        const auto status = port_io_.Inp(static_cast<std::uint16_t>(base + 1));
        result = status && (*status & spi_pins::Miso) != 0 ? (result | mask) : (result & ~mask);
    }
    // The last shadow, with the clock low and the final MOSI level, is written once more. The
    // six-microsecond wait follows before the next byte or the caller's deselect.
    port_io_.Outp(base, static_cast<std::uint8_t>(shadow));
    Busy_Wait(state_.Six_uSec_Count);
    return result;
}

// Counts clock reads over half a second and divides that count into loop counts per ten and six
// microseconds. For example, on NT a count of 4000 gives Ten = round(4000/400) = 10, Six =
// round(4000/533) = 8, and One = round(10/10) = 1.
void SpiLink::Calibrate() {
    const int d1 = state_.Is_NT ? 400 : 3;
    const int d2 = state_.Is_NT ? 533 : 4;
    const float start = clock_.Seconds_Since_Midnight();
    const float end_time = start + 0.5f;
    std::int64_t count = 0;
    float now = 0.0f;
    do {
        ++count;
        now = clock_.Seconds_Since_Midnight();
        if (now < start) {
            now += kSecondsPerDay;  // the day rolled over during the measurement
        }
    } while (now < end_time);
    // With too few reads (no more than 1599 on NT, or 12 otherwise), the measurement is too
    // coarse. Fixed counts of 4 and 3 are used instead.
    if (count > 3 * d2) {
        state_.Ten_uSec_Count = static_cast<std::int32_t>(
            Round_To_Long(static_cast<double>(count) / static_cast<double>(d1)));
        state_.Six_uSec_Count = static_cast<std::int32_t>(
            Round_To_Long(static_cast<double>(count) / static_cast<double>(d2)));
    } else {
        state_.Ten_uSec_Count = 4;
        state_.Six_uSec_Count = 3;
    }
    state_.One_uSec_Count =
        static_cast<std::int32_t>(Round_To_Long(static_cast<double>(state_.Ten_uSec_Count) / 10.0));
}

void SpiLink::Delay_MSec(std::int32_t ms) {
    delay_.Delay_MSec(ms);
}

// Skipped when there is no port address. Control register base+2 gets 15 and then 11, and data 4
// leaves select high with the clock and MOSI low.
void SpiLink::Prepare_Port() {
    const std::uint16_t base = state_.LPT_Base;
    if (base == 0) {
        return;
    }
    port_io_.Outp(static_cast<std::uint16_t>(base + 2), 15);
    port_io_.Outp(static_cast<std::uint16_t>(base + 2), 11);
    port_io_.Outp(base, 4);
}

void SpiLink::Idle_Port() {
    if (state_.LPT_Base != 0) {
        port_io_.Outp(state_.LPT_Base, 4);
    }
}
