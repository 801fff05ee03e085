// The serial bridge's answer to one SPI transaction: SPI_Transfer sends the
// request packet and takes whatever the port delivers as the answer. The
// input chooses the request length and the reply buffer, then how the answer
// arrives: chunks of bytes (as the port's reads return them), a pause (no byte
// waiting for one poll, a real 2 ms wait) and the port going away.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "core/link_state.h"
#include "fuzz_qt_app.h"
#include "spi/clock.h"
#include "spi/delay_timer.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// A bridge whose reads return the chunks in turn. A pause empties the queue
// for one wait; when the chunks are used up the port has gone.
class ScriptedPort : public SerialPort {
  public:
    std::deque<QByteArray> Chunks;  // an empty chunk is a pause
    QByteArray Sent;

    void Set_CommPort(int n) override { port_ = n; }
    int CommPort() const override { return port_; }
    void Set_Settings(const QString&) override {}
    bool PortOpen() const override { return open_ && !gone_; }
    bool Open() override {
        open_ = !gone_;
        return open_;
    }
    void Close() override { open_ = false; }
    QString Error_Text() const override { return {}; }
    void Output(const QByteArray& bytes) override { Sent += bytes; }
    QByteArray Input() override {
        if (Chunks.empty()) {
            gone_ = true;
            return {};
        }
        QByteArray chunk = Chunks.front();
        Chunks.pop_front();
        return chunk;
    }
    int InBufferCount() override {
        if (Chunks.empty()) {
            gone_ = true;
            return 0;
        }
        if (Chunks.front().isEmpty()) {
            Chunks.pop_front();  // a pause lasts one poll
            return 0;
        }
        return static_cast<int>(Chunks.front().size());
    }
    QString Device_Path(int) const override { return QStringLiteral("/dev/null"); }

  private:
    int port_ = 1;
    bool open_ = false;
    bool gone_ = false;
};

class StillClock : public Clock {
  public:
    float Seconds_Since_Midnight() override { return 0.0f; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Make_Fuzz_App(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Request cells 0..data[0] (at most 255 go), a reply of data[1] cells.
    std::vector<int> request(static_cast<std::size_t>(data[0]) + 1, 0x40);
    std::vector<int> reply(data[1], 255);
    data += 2;
    size -= 2;

    // The answer: runs of bytes split by the marker 0xA5 0x5A n, which ends a
    // chunk (n odd: a pause follows). At most two pauses keep each run short.
    ScriptedPort port;
    QByteArray chunk;
    int pauses = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i + 2 < size && data[i] == 0xA5 && data[i + 1] == 0x5A) {
            port.Chunks.push_back(chunk);
            chunk.clear();
            if ((data[i + 2] & 1) != 0 && pauses < 2) {
                port.Chunks.emplace_back();
                ++pauses;
            }
            i += 2;
            continue;
        }
        chunk.append(static_cast<char>(data[i]));
    }
    port.Chunks.push_back(chunk);

    LinkState state;
    state.Port_Index = 5;
    state.Is_NT = true;
    VirtualPortIo port_io;
    DelayTimer delay(state);
    StillClock clock;
    SpiLink link(state, port_io, port, delay, clock);
    const TransferResult result = link.SPI_Transfer(request, reply);
    if (result == TransferResult::Refused || link.Busy()) {
        std::abort();
    }
    // What went out is one whole request packet.
    const int count = std::min<int>(static_cast<int>(request.size()), 255);
    if (port.Sent.size() != count + 5) {
        std::abort();
    }
    return 0;
}
