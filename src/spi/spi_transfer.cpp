// One SPI transaction on the parallel port or through the serial bridge.
#include <QByteArray>
#include <algorithm>

#include "core/shared_state.h"
#include "spi/busy_wait.h"
#include "spi/delay_timer.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"

namespace {

// Bridge packet: 16, 1, N, the N bytes, 16, 4.
constexpr char kFrameStart = 16;
constexpr char kFrameKind = 1;
constexpr char kFrameEnd = 4;
// The bridge answers with four characters before the first data cell.
constexpr int kAnswerLead = 4;
// At most this many characters of an answer are kept: lead, 255 cells and
// the trailer. A device that sends more only fills the rest of the wait.
constexpr int kAnswerLimit = kAnswerLead + 255 + 2;
// Reads in a row per poll while characters keep coming.
constexpr int kDrainRounds = 64;

class TransactionGuard {
  public:
    explicit TransactionGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TransactionGuard() { flag_ = false; }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace

bool SpiLink::Busy() const {
    return in_transaction_ || delay_.Waiting();
}

void SpiLink::Set_Rx(int k, int value) {
    if (k >= 0 && static_cast<std::size_t>(k) < state_.Rx_Buffer.size()) {
        state_.Rx_Buffer[static_cast<std::size_t>(k)] = value;
    }
}

int SpiLink::Tx(int k) const {
    if (k >= 0 && static_cast<std::size_t>(k) < state_.Tx_Buffer.size()) {
        return state_.Tx_Buffer[static_cast<std::size_t>(k)] & 0xFF;
    }
    return 0;
}

void SpiLink::SPI_Transfer(int command, int last) {
    Set_Rx(1, 0);
    // A handler that runs during a wait must not start a second transaction.
    if (Busy()) {
        return;
    }
    TransactionGuard guard(in_transaction_);
    // Only the cells the transmit buffer has are sent, and at most 255.
    last = std::min({last, static_cast<int>(state_.Tx_Buffer.size()) - 1, 254});
    if (state_.Port_Index >= 5) {
        Serial_Transfer(last);
    } else {
        Parallel_Transfer(command, last);
    }
}

void SpiLink::Parallel_Transfer(int command, int last) {
    const std::uint16_t base = state_.LPT_Base;
    if (base == 0) {
        return;
    }
    port_io_.Outp(base, 0);
    Busy_Wait(state_.Ten_uSec_Count);
    if ((command & 0xC0) != 0) {
        for (int k = 0; k <= last; ++k) {
            Set_Rx(k, Shift_Byte(Tx(k)));
        }
    }
    port_io_.Outp(base, 0);
    Busy_Wait(state_.Ten_uSec_Count);
    port_io_.Outp(base, 4);
}

void SpiLink::Serial_Transfer(int last) {
    if (last < 0) {
        return;
    }
    if (!comm_.PortOpen()) {
        comm_.Open();
    }
    if (comm_.PortOpen()) {
        QByteArray packet;
        packet.reserve(last + 6);
        packet.append(kFrameStart).append(kFrameKind).append(static_cast<char>(last + 1));
        for (int k = 0; k <= last; ++k) {
            packet.append(static_cast<char>(Tx(k)));
        }
        packet.append(kFrameStart).append(kFrameEnd);
        comm_.Output(packet);

        QByteArray answer = comm_.Input().left(kAnswerLimit);
        auto drain = [&] {
            for (int round = 0; round < kDrainRounds && comm_.InBufferCount() != 0; ++round) {
                const QByteArray more = comm_.Input();
                answer.append(more.left(std::max<qsizetype>(0, kAnswerLimit - answer.size())));
            }
        };
        // The answer is whole once every data cell is in hand (lead plus
        // `last` cells) and nothing more is waiting; a reply that trickles in
        // is not cut short before its last data cell.
        auto whole = [&] {
            return answer.size() >= last + kAnswerLead && comm_.InBufferCount() == 0;
        };
        drain();
        int budget = 1000;
        while (budget > 0 && !whole() && comm_.PortOpen()) {
            delay_.Delay_MSec(2);
            drain();
            budget -= state_.Is_NT ? 10 : 55;
        }
        drain();  // what a port that went away had received
        for (int k = kAnswerLead + 1; k <= answer.size(); ++k) {
            Set_Rx(k - kAnswerLead, static_cast<unsigned char>(answer[k - 1]));
        }
    }
    if (comm_.PortOpen()) {
        comm_.Close();
    }
}
