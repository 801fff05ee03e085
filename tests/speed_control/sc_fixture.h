#pragma once

#include <vector>

#include "buffer_cells.h"
#include "core/shared_state.h"
#include "speed_control/sc_codec.h"

// A shared state with the request and reply the editor keeps: cells 0..48.
struct ScState : SharedState {
    std::vector<int> Tx_Buffer;
    std::vector<int> Rx_Buffer;
    void Size_Buffers(int last) {
        Tx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
        Rx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
    }
};
inline ScState Sc_State(float version, int drive_type = 2) {
    ScState state;
    state.Size_Buffers(SC_Buffer_Last);
    state.Firmware_Version = version;
    state.SC_Drive_Type = drive_type;
    return state;
}

// The header of the reply in Rx_Buffer, taken into the records as the editor
// takes it; false when the reply names no Speed Control.
inline bool Parse_Header(ScState& state, SC_Held& held, const SC_Blocks& blocks, SC_Image& image) {
    const auto header = SC_Parse_Header(state.Rx_Buffer, state, blocks);
    if (header) {
        SC_Apply_Header(*header, state, held, image);
    }
    return header.has_value();
}
// The reply in Rx_Buffer decoded and kept as the editor does.
inline SC_Reply Decode_Reply(ScState& state, SC_Held& held, const SC_Blocks& blocks,
                             SC_Image& image) {
    const SC_Reply reply = SC_Decode_Reply(state.Rx_Buffer, state, held, blocks, image);
    SC_Keep_Reply(reply, state, held);
    return reply;
}

// A reply whose cells are all 255 but for the given bytes from reply byte first on.
inline void Put_Reply(ScState& state, int first, const std::vector<int>& bytes) {
    std::fill(state.Rx_Buffer.begin(), state.Rx_Buffer.end(), 255);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state.Rx_Buffer[first + i] = bytes[i];
    }
}
