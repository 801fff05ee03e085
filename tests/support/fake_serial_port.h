#pragma once

// Serial-port doubles: a port with nothing behind it, and COM ports that
// exist or not, refuse or answer one identification letter through the
// bridge packet.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "spi/serial_port.h"

// A serial control with nothing behind it: it never opens. It counts the
// attempts and keeps what was sent all the same.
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

// One COM port of FakeSerialPort.
struct FakeCom {
    FakeCom() = default;
    FakeCom(QString path, bool opens = true, QString error = {},
            std::optional<std::uint8_t> letter = std::nullopt)
        : Path(std::move(path)), Opens(opens), Error(std::move(error)), Letter(letter) {}

    QString Path;
    bool Opens = true;
    QString Error;
    std::optional<std::uint8_t> Letter;  // answer in receive cell 1; none = silent
    QByteArray Raw_Answer;               // when not empty: sent back as it is, in place of a packet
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
        if (!com.Raw_Answer.isEmpty()) {
            (Hold_Answers ? held_ : queue_) += com.Raw_Answer;
            return;
        }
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
