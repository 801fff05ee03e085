#include "cli/write_watch.h"

#include <signal.h>

#include "spi/spi_link.h"

namespace {

volatile sig_atomic_t write_sent = 0;

constexpr int Write_Bit = 0x80;

}  // namespace

void Watch_Writes(SpiLink& link) {
    write_sent = 0;
    link.Watch_Sends([](std::span<const int> request) {
        // Marked before the bytes go: a write cut short while it is being
        // sent counts as sent.
        if (!request.empty() && (request[0] & Write_Bit) != 0) {
            write_sent = 1;
        }
    });
}

bool Write_Sent() {
    return write_sent != 0;
}
