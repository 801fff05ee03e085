#pragma once

#include <vector>

#include "core/connected_device.h"
#include "core/link_state.h"
#include "core/options.h"
#include "core/session_state.h"

// The application's one record, made of its parts. One instance is owned by
// the application object; a module that needs only some parts takes those,
// and the record passes as any of them. Tests make their own.
struct SharedState : LinkState, Options, ConnectedDevice, SessionState {
    // Only the Speed Control editor still uses these: its requests are built
    // in Tx_Buffer and its replies read from Rx_Buffer, through the link's
    // SPI_Transfer(command, last). Cell 0 of Tx_Buffer is the command byte,
    // every cell holds a byte value 0..255.
    std::vector<int> Tx_Buffer;
    std::vector<int> Rx_Buffer;

    // Sizes both buffers to cells 0..last (new cells read 0).
    void Size_Buffers(int last) {
        Tx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
        Rx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
    }
};
