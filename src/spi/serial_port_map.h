#pragma once

#include <QString>
#include <QStringList>

struct HardwareIni;

// The system's serial devices in the order COM1, COM2, ... take them: USB
// bridges (ttyUSB*, then ttyACM*) first, then the others; each group sorted
// by name, numbers in their natural order (ttyUSB2 before ttyUSB10).
QStringList Order_Serial_Ports(QStringList device_paths);

// The serial devices this system has, in that order.
QStringList System_Serial_Ports();

// The device COM n stands for: the file's [Ports] COMn, else the n-th system
// port; empty when there is none.
QString Com_Device_Path(const HardwareIni& ini, int n, const QStringList& system_ports);

// The device file a serial port's name stands for: a bare name ("ttyUSB0")
// lies in /dev; a path stays as it is; empty stays empty.
QString Serial_Device_File(const QString& name);

// Line settings "19200,n,8,1": baud, parity (n, e, o, m, s), data bits, stop
// bits (1, 1.5, 2). Nothing when the text is not of that form.
struct LineSettings {
    int baud = 19200;
    char parity = 'n';
    int data_bits = 8;
    int stop_bits_x2 = 2;  // 2 = one stop bit, 3 = one and a half, 4 = two
    bool operator==(const LineSettings&) const = default;
};
bool Parse_Line_Settings(const QString& text, LineSettings* settings);
