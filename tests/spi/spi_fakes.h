#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "spi/clock.h"
#include "spi/serial_port.h"
#include "spi/spi_slave.h"

// A serial control with nothing behind it: it never opens.
class ClosedSerialPort : public SerialPort {
  public:
    void Set_CommPort(int n) override { port_ = n; }
    int CommPort() const override { return port_; }
    void Set_Settings(const QString&) override {}
    bool PortOpen() const override { return false; }
    bool Open() override {
        ++open_calls;
        return false;
    }
    void Close() override {}
    QString Error_Text() const override { return QStringLiteral("No such file or directory"); }
    void Output(const QByteArray& bytes) override { sent += bytes; }
    QByteArray Input() override { return {}; }
    int InBufferCount() override { return 0; }
    QString Device_Path(int) const override { return {}; }

    int open_calls = 0;
    QByteArray sent;

  private:
    int port_ = 1;
};

// A clock that returns the times it was given in turn. A read past the last
// one throws, so a measurement that would never end fails instead.
class FedClock : public Clock {
  public:
    explicit FedClock(std::vector<float> times) : times_(times.begin(), times.end()) {}
    float Seconds_Since_Midnight() override {
        if (times_.empty()) {
            throw std::runtime_error("clock read past the fed times");
        }
        ++reads;
        const float t = times_.front();
        times_.pop_front();
        return t;
    }
    int reads = 0;

  private:
    std::deque<float> times_;
};

// A device that answers with the given bytes in turn (255 once they run out)
// and keeps what it received.
class ScriptedSlave : public SpiSlave {
  public:
    explicit ScriptedSlave(std::vector<std::uint8_t> replies = {}) : replies_(replies) {}
    void Begin_Transaction() override {
        ++begins;
        next_ = 0;
    }
    std::uint8_t Next_Out_Byte() override {
        ++out_calls;
        return next_ < replies_.size() ? replies_[next_++] : 255;
    }
    void Byte_In(std::uint8_t value) override { received.push_back(value); }
    void End_Transaction() override { ++ends; }

    int begins = 0;
    int ends = 0;
    int out_calls = 0;
    std::vector<std::uint8_t> received;

  private:
    std::vector<std::uint8_t> replies_;
    std::size_t next_ = 0;
};
