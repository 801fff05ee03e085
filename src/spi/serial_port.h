#pragma once

#include <QByteArray>
#include <QString>

// The serial-port control "Comm" that the serial bridge talks through.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Selects COM port n (1..10) for the next open.
    virtual void Set_CommPort(int n) = 0;
    virtual int CommPort() const = 0;
    // Line settings such as "19200,n,8,1".
    virtual void Set_Settings(const QString& settings) = 0;

    virtual bool PortOpen() const = 0;
    // Opens the selected port; on failure returns false and Error_Text() says why.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The system's description of the last open failure ("Permission denied").
    virtual QString Error_Text() const = 0;

    // Sends the bytes in order.
    virtual void Output(const QByteArray& bytes) = 0;
    // All bytes received so far; removes them from the receive queue.
    virtual QByteArray Input() = 0;
    // Number of received bytes waiting in the receive queue.
    virtual int InBufferCount() = 0;

    // The device that COM port n stands for ("/dev/ttyUSB0"), empty when none.
    virtual QString Device_Path(int n) const = 0;
    // The system's serial ports are listed afresh at the next need (a bridge
    // plugged in or out since); until then one listing serves every COM number.
    virtual void Refresh_Port_List() {}
};
