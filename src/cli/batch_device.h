#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// One device of a command that works on several side by side: the port it
// is reached on, and once its own spictl has ended, what that gave.
struct BatchDevice {
    QString Port;     // as --port takes it: "COM2", "LPT1", "/dev/ttyUSB1"
    QString Device;   // "Speed Control", "Motor Interface", "boot loader"; empty: not known
    QString Skipped;  // why the device is left out (--all); empty: it takes part

    // The run on this device.
    int Exit = 0;
    QJsonObject Document;     // its result document, or {"error": ..., "exit": N}
    QStringList Errors;       // its error lines on standard error, as it wrote them
    bool Error_Open = false;  // the last line was part of an error: the next may go on with it
    qint64 Milliseconds = 0;
    double Percent = -1;  // an upgrade's progress; below 0: none shown yet
    QString Progress;     // its last progress label or message
    bool Running = false;
    bool Ended = false;
};
