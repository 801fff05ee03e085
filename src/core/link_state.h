#pragma once

#include <cstdint>

// The link to the device: which port it runs on, whether a device answers
// there, and the busy-wait counts its bit timing is made of. The SPI link and
// its wait timer work on this part alone.
// The port indexes of the serial ports COM1..COM10.
inline constexpr int First_Com_Index = 5;
inline constexpr int Last_Com_Index = 14;

struct LinkState {
    // 0 = parallel port at a non-standard address, 1..4 = LPT1..LPT4,
    // 5..14 = COM1..COM10 (COM number = index - 4).
    int Port_Index = 0;
    std::uint16_t LPT_Base = 0;  // base I/O address of the parallel port, 0 = none
    bool Connected = false;
    bool Is_NT = false;

    // Busy-wait counts measured by Calibrate.
    std::int32_t Ten_uSec_Count = 0;
    std::int32_t Six_uSec_Count = 0;
    std::int32_t One_uSec_Count = 0;
    // Set when the wait timer's last wait has run its time (or was cancelled).
    bool Delay_Done = false;
};
