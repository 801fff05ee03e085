#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Clock;
class DelayTimer;
class LinkObserver;
class PortIo;
class QDateTime;
class SerialPort;
struct LinkState;

// How one SPI_Transfer ended.
enum class TransferResult {
    Answered,   // the reply holds the answer
    No_Answer,  // nothing (or nothing whole) came back: reply cell 1 reads 0
    Refused,    // another transaction or wait was running: nothing was sent
};

// One SPI transaction at a time, on the port chosen by Port_Index: bits
// shifted on the parallel-port lines, or one framed packet to the USB/serial
// bridge.
class SpiLink {
  public:
    SpiLink(LinkState& state, PortIo& port_io, SerialPort& comm, DelayTimer& delay, Clock& clock);

    // Sends the request (cell 0 is the command byte; at most 255 bytes go)
    // and fills the reply that the caller owns, as far as it reaches. On the
    // parallel port a read or write command (bit 6 or 7) exchanges each byte
    // for the reply cell of the same number; through the bridge the fifth
    // character of the answer is reply cell 1, and so on. Only a whole answer
    // counts on the bridge: 16, 1, the request's byte count, that many bytes,
    // 16, 4 and nothing else. An answer cut short, padded, with another
    // count or without its trailer fills no cell. Reply cell 1 = 0 when
    // nothing answered. Refused while another transaction or wait runs: then
    // nothing is sent and reply cell 1 reads 0. The parallel port cannot tell
    // a silent device: a transaction on a port that has an address counts as
    // answered.
    TransferResult SPI_Transfer(std::span<const int> request, std::span<int> reply);
    // The same, but through the bridge the answer is awaited until it has
    // come whole or answer_deadline_ms milliseconds have passed since the
    // request went out, however long each poll took: a late answer that
    // arrives whole within that time counts. The usual wait above is short so
    // that a missing device is soon told; the boot loader's answers during an
    // upgrade take this one. The windows stay live during the wait, as in
    // every wait, and a cancelled wait timer (the program closes) ends it.
    // The parallel port has no answer to wait for: the deadline is not used.
    // A deadline of 0 (or less) is the usual wait.
    TransferResult SPI_Transfer(std::span<const int> request, std::span<int> reply,
                                std::int32_t answer_deadline_ms);

    // Exchanges one byte on the parallel port, most significant bit first.
    int Shift_Byte(int value);
    // Measures the busy-wait counts against the clock.
    void Calibrate();
    // Waits at least ms milliseconds with the windows live.
    void Delay_MSec(std::int32_t ms);
    // Before a probe at start-up: control 15, control 11, data 4.
    void Prepare_Port();
    // Data register back to idle (4); used before a reconnect.
    void Idle_Port();

    // Told of every request right before it goes out (not of one refused
    // because another transaction runs), with the bytes that go.
    using Send_Watch = std::function<void(std::span<const int> request)>;
    void Watch_Sends(Send_Watch watch) { send_watch_ = std::move(watch); }

    // True while a transaction or a wait is in progress. Command handlers
    // that would start a transaction return at once while this holds; a
    // transaction asked for anyway is refused (see SPI_Transfer).
    bool Busy() const;

    // Every transaction from now on is shown to observer once it has ended
    // (and logged through the spi.link category when that is on). The
    // observer outlives its use here or is removed first.
    void Add_Observer(LinkObserver* observer);
    void Remove_Observer(LinkObserver* observer);
    // The next transaction's request cells first .. first + count - 1 are
    // secret (a boot-loader code): no observer and no log ever sees them,
    // nor any answer byte of that transaction.
    void Hide_Next_Request(int first, int count);

    LinkState& State() { return state_; }
    PortIo& Port_Io() { return port_io_; }
    SerialPort& Comm() { return comm_; }
    DelayTimer& Delay() { return delay_; }

  private:
    // The transaction itself, once it is known that none is under way.
    TransferResult Transfer(std::span<const int> request, std::span<int> reply,
                            std::int32_t answer_deadline_ms);
    // What the last transaction's answer was, for the observers.
    void Note_Answer(std::span<const int> bytes, bool malformed);
    // The record of one transaction: request cells hidden_first ..
    // hidden_first + hidden_count - 1 and every answer byte masked when
    // hidden_count is not 0.
    void Tell_Observers(std::span<const int> request, TransferResult result, double duration_ms,
                        const QDateTime& time, const std::vector<int>& answer, bool malformed,
                        int hidden_count, int hidden_first);

    TransferResult Parallel_Transfer(std::span<const int> request, std::span<int> reply);
    // answer_deadline_ms 0: the usual wait, a budget of polls.
    TransferResult Serial_Transfer(std::span<const int> request, std::span<int> reply,
                                   std::int32_t answer_deadline_ms);

    LinkState& state_;
    PortIo& port_io_;
    SerialPort& comm_;
    DelayTimer& delay_;
    Clock& clock_;
    bool in_transaction_ = false;
    Send_Watch send_watch_;

    std::vector<LinkObserver*> observers_;
    int hidden_first_ = 0;
    int hidden_count_ = 0;
    std::vector<int> last_answer_;
    bool last_malformed_ = false;
};

// Every cell of the reply = 255, before a transfer whose answer is read by
// cell.
void Clear_Reply(std::span<int> reply);
