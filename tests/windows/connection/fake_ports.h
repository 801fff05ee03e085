#pragma once

// Port doubles for the connection tests: parallel ports whose device answers
// a scripted byte sequence bit by bit, and COM ports that exist or not,
// refuse or answer one identification letter through the bridge packet.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "spi/clock.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"

// A clock that moves on 20 ms per read: Calibrate counts 25 reads.
class FakeClock : public Clock {
  public:
    float Seconds_Since_Midnight() override { return now_ += 0.02f; }

  private:
    float now_ = 1000.0f;
};

struct PortWrite {
    std::uint16_t Address;
    std::uint8_t Value;
    bool operator==(const PortWrite&) const = default;
};

class FakePortIo : public PortIo {
  public:
    // lpt number -> base address; base address -> reply bytes of its device.
    std::map<int, std::uint16_t> Bases;
    std::map<std::uint16_t, std::vector<std::uint8_t>> Replies;
    std::vector<PortWrite> Writes;
    bool Nt = true;

    bool Outp(std::uint16_t address, std::uint8_t value) override {
        Writes.push_back({address, value});
        const bool select_low = (value & 4) == 0;
        if (select_low && !select_low_) {
            bit_ = 0;  // a transaction starts
        }
        select_low_ = select_low;
        return true;
    }
    std::optional<std::uint8_t> Inp(std::uint16_t address) override {
        const auto found = Replies.find(static_cast<std::uint16_t>(address - 1));
        if (found == Replies.end()) {
            return 0;
        }
        const std::size_t byte = bit_ / 8;
        const int shift = 7 - static_cast<int>(bit_ % 8);
        ++bit_;
        const std::uint8_t value = byte < found->second.size() ? found->second[byte] : 0;
        return ((value >> shift) & 1) != 0 ? 8 : 0;
    }
    std::uint16_t GetLPTPortAddress(int lpt_number) override {
        const auto found = Bases.find(lpt_number);
        return found == Bases.end() ? 0 : found->second;
    }
    bool IsWinNT() override { return Nt; }

  private:
    bool select_low_ = false;
    std::size_t bit_ = 0;
};

// One COM port of the double.
struct FakeCom {
    FakeCom() = default;
    FakeCom(QString path, bool opens = true, QString error = {},
            std::optional<std::uint8_t> letter = std::nullopt)
        : Path(std::move(path)), Opens(opens), Error(std::move(error)), Letter(letter) {}

    QString Path;
    bool Opens = true;
    QString Error;
    std::optional<std::uint8_t> Letter;  // answer in receive cell 1; none = silent
};

class FakeSerialPort : public SerialPort {
  public:
    std::map<int, FakeCom> Ports;  // COM number -> port
    std::vector<int> Open_Attempts;
    std::vector<QByteArray> Sent;
    bool Hold_Answers = false;  // answers wait for Release_Answers()

    void Set_CommPort(int n) override { port_ = n; }
    int CommPort() const override { return port_; }
    void Set_Settings(const QString& settings) override { settings_ = settings; }
    QString Settings() const { return settings_; }
    bool PortOpen() const override { return open_; }
    bool Open() override {
        Open_Attempts.push_back(port_);
        const auto found = Ports.find(port_);
        if (found == Ports.end() || !found->second.Opens) {
            error_ = found == Ports.end() ? QStringLiteral("No such file or directory")
                                          : found->second.Error;
            return false;
        }
        open_ = true;
        return true;
    }
    void Close() override {
        open_ = false;
        queue_.clear();
        held_.clear();
    }
    QString Error_Text() const override { return error_; }
    void Output(const QByteArray& bytes) override {
        Sent.push_back(bytes);
        const FakeCom& com = Ports[port_];
        if (!com.Letter) {
            return;
        }
        // The bridge answers like the request: 16, 1, N, N bytes, 16, 4.
        const int n = static_cast<unsigned char>(bytes.at(2));
        QByteArray answer("\x10\x01", 2);
        answer.append(static_cast<char>(n));
        answer.append(static_cast<char>(0xFF));
        answer.append(static_cast<char>(*com.Letter));
        answer.append(QByteArray(n - 2, static_cast<char>(0x13)));
        answer.append("\x10\x04", 2);
        (Hold_Answers ? held_ : queue_) += answer;
    }
    // Answers held back arrive now (a device that answers during the wait).
    void Release_Answers() {
        queue_ += held_;
        held_.clear();
    }
    QByteArray Input() override {
        QByteArray all = queue_;
        queue_.clear();
        return all;
    }
    int InBufferCount() override { return static_cast<int>(queue_.size()); }
    QString Device_Path(int n) const override {
        const auto found = Ports.find(n);
        return found == Ports.end() ? QString() : found->second.Path;
    }

  private:
    int port_ = 1;
    QString settings_;
    bool open_ = false;
    QString error_;
    QByteArray queue_;
    QByteArray held_;
};
