#include "spi/qt_serial_port.h"

#include <poll.h>

#include <QFileInfo>
#include <cstring>

#include "spi/serial_port_map.h"

namespace {

QSerialPort::Parity Parity_Of(char letter) {
    switch (letter) {
        case 'e':
            return QSerialPort::EvenParity;
        case 'o':
            return QSerialPort::OddParity;
        case 'm':
            return QSerialPort::MarkParity;
        case 's':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits Stop_Bits_Of(int stop_bits_x2) {
    switch (stop_bits_x2) {
        case 3:
            return QSerialPort::OneAndHalfStop;
        case 4:
            return QSerialPort::TwoStop;
        default:
            return QSerialPort::OneStop;
    }
}

}  // namespace

QtSerialPort::QtSerialPort(const HardwareIni& ini, QObject* parent)
    : QtSerialPort(ini, System_Serial_Ports, parent) {}

QtSerialPort::QtSerialPort(const HardwareIni& ini, PortLister lister, QObject* parent)
    : QObject(parent), ini_(ini), lister_(std::move(lister)) {
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::On_Error);
}

QtSerialPort::~QtSerialPort() {
    // The error signal must not reach a half-destroyed object.
    port_.disconnect(this);
    port_.close();
}

void QtSerialPort::Set_CommPort(int n) {
    comm_port_ = n;
}

void QtSerialPort::Set_Settings(const QString& settings) {
    settings_ = settings;
}

QString QtSerialPort::Device_Path(int n) const {
    if (n >= 1 && n <= 10 && !ini_.Com_Path[n].isEmpty()) {
        return ini_.Com_Path[n];  // no need to list the system's ports
    }
    if (!system_ports_) {
        system_ports_ = lister_();
    }
    return Com_Device_Path(ini_, n, *system_ports_);
}

bool QtSerialPort::PortOpen() const {
    return port_.isOpen() && !vanished_;
}

bool QtSerialPort::Open() {
    if (vanished_) {
        Retire();
    }
    if (port_.isOpen()) {
        return true;
    }
    left_over_.clear();
    error_text_.clear();
    QString path = Device_Path(comm_port_);
    if (system_ports_ && system_ports_->contains(path) && !QFileInfo::exists(path)) {
        // Listed before but gone since (a bridge unplugged and plugged in
        // again may come back under another name): list the ports again.
        Refresh_Port_List();
        path = Device_Path(comm_port_);
    }
    if (path.isEmpty()) {
        error_text_ = QString::fromLocal8Bit(std::strerror(ENOENT));
        return false;
    }
    LineSettings line;
    if (!Parse_Line_Settings(settings_, &line)) {
        error_text_ = QString::fromLocal8Bit(std::strerror(EINVAL));
        return false;
    }
    port_.setPortName(Serial_Device_File(path));
    port_.setBaudRate(line.baud);
    port_.setParity(Parity_Of(line.parity));
    port_.setDataBits(static_cast<QSerialPort::DataBits>(line.data_bits));
    port_.setStopBits(Stop_Bits_Of(line.stop_bits_x2));
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_text_ = port_.errorString();
        return false;
    }
    return true;
}

void QtSerialPort::Close() {
    vanished_ = false;
    left_over_.clear();
    if (port_.isOpen()) {
        port_.close();
    }
}

void QtSerialPort::Retire() {
    // What arrived before the device went away is still handed out.
    left_over_ += port_.readAll();
    vanished_ = false;
    port_.close();
}

void QtSerialPort::On_Error(QSerialPort::SerialPortError error) {
    // A read or write that fails on an open port means the device is gone
    // (an unplugged bridge reads as a failed read, a removed device node as
    // a resource error).
    if (vanished_ || !port_.isOpen()) {
        return;
    }
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
        error == QSerialPort::WriteError) {
        vanished_ = true;
        // Closed once the port's own handler has returned, so a hung-up line
        // does not keep waking the event loop.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (vanished_ && port_.isOpen()) {
                    Retire();
                }
            },
            Qt::QueuedConnection);
    }
}

void QtSerialPort::Poll() {
    if (port_.isOpen() && !vanished_) {
        pollfd ready{port_.handle(), POLLIN, 0};
        if (::poll(&ready, 1, 0) > 0 && ready.revents != 0) {
            port_.waitForReadyRead(0);
        }
    }
    if (vanished_ && port_.isOpen()) {
        Retire();
    }
}

void QtSerialPort::Output(const QByteArray& bytes) {
    Poll();
    if (!port_.isOpen()) {
        return;
    }
    port_.write(bytes);
    port_.flush();
}

QByteArray QtSerialPort::Input() {
    Poll();
    QByteArray bytes = left_over_;
    left_over_.clear();
    if (port_.isOpen()) {
        bytes += port_.readAll();
    }
    return bytes;
}

int QtSerialPort::InBufferCount() {
    Poll();
    const qint64 buffered = port_.isOpen() ? port_.bytesAvailable() : 0;
    return static_cast<int>(left_over_.size() + buffered);
}
