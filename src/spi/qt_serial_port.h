#pragma once

#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <functional>
#include <optional>

#include "spi/hardware_ini.h"
#include "spi/serial_port.h"

// The serial control over Qt SerialPort. Received bytes are gathered while
// the event loop runs, and every count or read also takes in what the device
// holds at that moment, without waiting. A port that goes away while open
// (an unplugged bridge) is closed and reads as not open.
class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
  public:
    // Lists the system's serial devices in COM order; tests stand in their own.
    using PortLister = std::function<QStringList()>;

    explicit QtSerialPort(const HardwareIni& ini, QObject* parent = nullptr);
    QtSerialPort(const HardwareIni& ini, PortLister lister, QObject* parent = nullptr);
    ~QtSerialPort() override;

    void Set_CommPort(int n) override;
    int CommPort() const override { return comm_port_; }
    void Set_Settings(const QString& settings) override;

    bool PortOpen() const override;
    bool Open() override;
    void Close() override;
    QString Error_Text() const override { return error_text_; }

    void Output(const QByteArray& bytes) override;
    QByteArray Input() override;
    int InBufferCount() override;

    // A COM number the file does not map takes the n-th system port; the
    // system is asked once until Refresh_Port_List, or until a port listed
    // then is found gone.
    QString Device_Path(int n) const override;
    void Refresh_Port_List() override { system_ports_.reset(); }

  private:
    void On_Error(QSerialPort::SerialPortError error);
    // Takes in whatever the device holds now; closes a port that went away.
    void Poll();
    // Closes a port that went away, keeping what it had received.
    void Retire();

    HardwareIni ini_;
    PortLister lister_;
    mutable std::optional<QStringList> system_ports_;
    QSerialPort port_;
    int comm_port_ = 1;
    QString settings_ = QStringLiteral("19200,n,8,1");
    QString error_text_;
    bool vanished_ = false;
    QByteArray left_over_;  // received before the port went away
};
