// One SPI transaction on the parallel port or through the serial bridge.
#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <utility>

#include "core/link_state.h"
#include "spi/busy_wait.h"
#include "spi/connection_texts.h"
#include "spi/delay_timer.h"
#include "spi/link_trace.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"

namespace {

// Bridge packet: 16, 1, N, the N bytes, 16, 4.
constexpr char kFrameStart = 16;
constexpr char kFrameKind = 1;
constexpr char kFrameEnd = 4;
// Framing characters around the bytes: 16, 1, N before, 16, 4 after.
constexpr int kFrameLength = 5;
// The bridge answers with four characters before the first data cell.
constexpr int kAnswerLead = 4;
// At most this many characters of an answer are kept: lead, 255 cells and
// the trailer, one more than the longest whole packet, so that a flood never
// reads as one. A device that sends more only fills the rest of the wait.
constexpr int kAnswerLimit = kAnswerLead + 255 + 2;
// Reads in a row per poll while characters keep coming.
constexpr int kDrainRounds = 64;

// At most this many bytes go in one transaction.
constexpr std::size_t kMostBytes = 255;

// Reply cell k = value, when the reply has that cell.
void Set_Reply(std::span<int> reply, std::size_t k, int value) {
    if (k < reply.size()) {
        reply[k] = value;
    }
}

// Whether the answer is one whole packet of `count` bytes: 16, 1, count,
// the bytes, 16, 4, with nothing before or after.
bool Whole_Packet(const QByteArray& answer, int count) {
    return answer.size() == count + kFrameLength && answer[0] == kFrameStart &&
           answer[1] == kFrameKind && static_cast<unsigned char>(answer[2]) == count &&
           answer[count + 3] == kFrameStart && answer[count + 4] == kFrameEnd;
}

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

void Clear_Reply(std::span<int> reply) {
    std::ranges::fill(reply, 255);
}

TransferResult SpiLink::SPI_Transfer(std::span<const int> request, std::span<int> reply) {
    return SPI_Transfer(request, reply, 0);
}

void SpiLink::Add_Observer(LinkObserver* observer) {
    if (observer != nullptr && std::ranges::find(observers_, observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void SpiLink::Remove_Observer(LinkObserver* observer) {
    std::erase(observers_, observer);
}

void SpiLink::Hide_Next_Request(int first, int count) {
    hidden_first_ = std::max(first, 0);
    hidden_count_ = std::max(count, 0);
}

void SpiLink::Note_Answer(std::span<const int> bytes, bool malformed) {
    last_answer_.assign(bytes.begin(), bytes.end());
    last_malformed_ = malformed;
}

TransferResult SpiLink::SPI_Transfer(std::span<const int> request, std::span<int> reply,
                                     std::int32_t answer_deadline_ms) {
    const QDateTime time = QDateTime::currentDateTimeUtc();
    request = request.first(std::min(request.size(), kMostBytes));
    if (Busy()) {
        // A handler that runs during a wait must not start a second
        // transaction; the one under way keeps its answer and its secret
        // cells.
        Set_Reply(reply, 1, 0);
        Tell_Observers(request, TransferResult::Refused, 0, time, {}, false, 0, 0);
        return TransferResult::Refused;
    }
    last_answer_.clear();
    last_malformed_ = false;
    const int hidden_first = hidden_first_;
    const int hidden_count = std::exchange(hidden_count_, 0);
    QElapsedTimer elapsed;
    elapsed.start();
    const TransferResult result = Transfer(request, reply, answer_deadline_ms);
    const double duration_ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    Tell_Observers(request, result, duration_ms, time, last_answer_, last_malformed_, hidden_count,
                   hidden_first);
    // The secret's copies go with the transaction.
    std::ranges::fill(last_answer_, 0);
    last_answer_.clear();
    return result;
}

void SpiLink::Tell_Observers(std::span<const int> request, TransferResult result,
                             double duration_ms, const QDateTime& time,
                             const std::vector<int>& answer, bool malformed, int hidden_count,
                             int hidden_first) {
    if (observers_.empty() && !spiLink().isDebugEnabled()) {
        return;
    }
    TransferRecord record;
    record.Time = time;
    record.Port = Port_Name_Text(state_.Port_Index, state_.LPT_Base);
    if (state_.Port_Index >= 5) {
        const QString path = comm_.Device_Path(state_.Port_Index - 4);
        if (!path.isEmpty()) {
            record.Port += QLatin1Char(' ') + path;
        }
    }
    record.Request.reserve(request.size());
    for (std::size_t k = 0; k < request.size(); ++k) {
        const bool hidden = hidden_count > 0 && static_cast<int>(k) >= hidden_first &&
                            static_cast<int>(k) < hidden_first + hidden_count;
        record.Request.push_back(hidden ? Masked_Byte : (request[k] & 0xFF));
    }
    record.Answer = answer;
    if (hidden_count > 0) {
        std::ranges::fill(record.Answer, Masked_Byte);
    }
    record.Duration_Ms = duration_ms;
    switch (result) {
        case TransferResult::Answered:
            record.Outcome = TransferOutcome::Answered;
            break;
        case TransferResult::Refused:
            record.Outcome = TransferOutcome::Refused;
            break;
        case TransferResult::No_Answer:
            record.Outcome = malformed ? TransferOutcome::Malformed : TransferOutcome::No_Answer;
            break;
    }
    qCDebug(spiLink).noquote() << QString::fromUtf8(Trace_Json_Line(record));
    // An observer may remove itself while it is told.
    const std::vector<LinkObserver*> observers = observers_;
    for (LinkObserver* observer : observers) {
        observer->Transaction(record);
    }
}

TransferResult SpiLink::Transfer(std::span<const int> request, std::span<int> reply,
                                 std::int32_t answer_deadline_ms) {
    Set_Reply(reply, 1, 0);
    TransactionGuard guard(in_transaction_);
    if (send_watch_) {
        send_watch_(request);
    }
    if (state_.Port_Index >= 5) {
        return Serial_Transfer(request, reply, std::max<std::int32_t>(answer_deadline_ms, 0));
    }
    return Parallel_Transfer(request, reply);
}

TransferResult SpiLink::Parallel_Transfer(std::span<const int> request, std::span<int> reply) {
    const std::uint16_t base = state_.LPT_Base;
    if (base == 0) {
        return TransferResult::No_Answer;
    }
    port_io_.Outp(base, 0);
    Busy_Wait(state_.Ten_uSec_Count);
    // Bytes are exchanged only for a read or a write (bit 6 or 7 of the command).
    if (!request.empty() && (request[0] & 0xC0) != 0) {
        std::vector<int> clocked_in;
        clocked_in.reserve(request.size());
        for (std::size_t k = 0; k < request.size(); ++k) {
            clocked_in.push_back(Shift_Byte(request[k] & 0xFF));
            Set_Reply(reply, k, clocked_in.back());
        }
        Note_Answer(clocked_in, false);
    }
    port_io_.Outp(base, 0);
    Busy_Wait(state_.Ten_uSec_Count);
    port_io_.Outp(base, 4);
    return TransferResult::Answered;
}

TransferResult SpiLink::Serial_Transfer(std::span<const int> request, std::span<int> reply,
                                        std::int32_t answer_deadline_ms) {
    if (request.empty()) {
        return TransferResult::No_Answer;
    }
    const int count = static_cast<int>(request.size());
    bool answered = false;
    if (!comm_.PortOpen()) {
        comm_.Open();
    }
    if (comm_.PortOpen()) {
        QByteArray packet;
        packet.reserve(count + kFrameLength);
        packet.append(kFrameStart).append(kFrameKind).append(static_cast<char>(count));
        for (const int byte : request) {
            packet.append(static_cast<char>(byte & 0xFF));
        }
        packet.append(kFrameStart).append(kFrameEnd);
        comm_.Output(packet);
        const QDeadlineTimer deadline(answer_deadline_ms, Qt::PreciseTimer);

        QByteArray answer = comm_.Input().left(kAnswerLimit);
        auto drain = [&] {
            for (int round = 0; round < kDrainRounds && comm_.InBufferCount() != 0; ++round) {
                const QByteArray more = comm_.Input();
                answer.append(more.left(std::max<qsizetype>(0, kAnswerLimit - answer.size())));
            }
        };
        // The answer is in once a whole packet's worth has come (every data
        // cell and the trailer) and nothing more is waiting; a reply that
        // trickles in is not cut short before its trailer.
        auto in_hand = [&] {
            return answer.size() >= count + kFrameLength && comm_.InBufferCount() == 0;
        };
        // The usual wait is a budget of polls; an answer deadline is a time,
        // however long each poll takes on a loaded machine.
        int budget = 1000;
        auto time_left = [&] {
            if (answer_deadline_ms == 0) {
                return budget > 0;
            }
            return !deadline.hasExpired() && !delay_.Cancelled();
        };
        drain();
        while (time_left() && !in_hand() && comm_.PortOpen()) {
            delay_.Delay_MSec(2);
            drain();
            budget -= state_.Is_NT ? 10 : 55;
        }
        drain();  // what a port that went away had received
        // Only a whole packet is an answer; the fifth character of it is
        // reply cell 1.
        answered = Whole_Packet(answer, count);
        std::vector<int> received;
        received.reserve(static_cast<std::size_t>(answer.size()));
        for (const char c : answer) {
            received.push_back(static_cast<unsigned char>(c));
        }
        Note_Answer(received, !answered && !answer.isEmpty());
        if (answered) {
            for (int k = kAnswerLead + 1; k <= answer.size(); ++k) {
                Set_Reply(reply, static_cast<std::size_t>(k - kAnswerLead),
                          static_cast<unsigned char>(answer[k - 1]));
            }
        }
    }
    if (comm_.PortOpen()) {
        comm_.Close();
    }
    return answered ? TransferResult::Answered : TransferResult::No_Answer;
}
