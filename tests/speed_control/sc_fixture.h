#pragma once

#include <vector>

#include "core/shared_state.h"
#include "speed_control/sc_codec.h"

// A shared state as the Speed Control editor prepares it: buffers 0..48.
inline SharedState Sc_State(float version, int drive_type = 2) {
    SharedState state;
    state.Size_Buffers(SC_Buffer_Last);
    state.Firmware_Version = version;
    state.SC_Drive_Type = drive_type;
    return state;
}

// Cells first..last of a buffer.
inline std::vector<int> Cells(const std::vector<int>& buffer, int first, int last) {
    return std::vector<int>(buffer.begin() + first, buffer.begin() + last + 1);
}

// A reply whose cells are all 255 but for the given bytes from reply byte first on.
inline void Put_Reply(SharedState& state, int first, const std::vector<int>& bytes) {
    std::fill(state.Rx_Buffer.begin(), state.Rx_Buffer.end(), 255);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state.Rx_Buffer[first + i] = bytes[i];
    }
}
