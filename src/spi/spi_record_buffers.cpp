// The Speed Control editor's transfers on the record's Tx_Buffer and
// Rx_Buffer. Only that editor still uses them; everything else owns its
// request and reply and calls SpiLink::SPI_Transfer(request, reply).
#include <algorithm>
#include <span>

#include "core/shared_state.h"
#include "spi/spi_link.h"

SpiLink::SpiLink(SharedState& state, PortIo& port_io, SerialPort& comm, DelayTimer& delay,
                 Clock& clock)
    : SpiLink(static_cast<LinkState&>(state), port_io, comm, delay, clock) {
    record_tx_ = &state.Tx_Buffer;
    record_rx_ = &state.Rx_Buffer;
}

void SpiLink::SPI_Transfer(int /*command: Tx_Buffer(0)*/, int last) {
    std::span<const int> request;
    std::span<int> reply;
    if (record_tx_ != nullptr && record_rx_ != nullptr) {
        // Cells 0..last, as far as Tx_Buffer reaches.
        const std::size_t count =
            last < 0 ? 0 : std::min(static_cast<std::size_t>(last) + 1, record_tx_->size());
        request = std::span<const int>(*record_tx_).first(count);
        reply = *record_rx_;
    }
    SPI_Transfer(request, reply);
}

void SpiLink::Clear_Rx_Buffer() {
    if (record_rx_ != nullptr) {
        Clear_Reply(*record_rx_);
    }
}
