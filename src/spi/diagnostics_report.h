#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>

// What a support report is made of besides what it finds on the system.
struct DiagnosticsInput {
    QString Program;              // "CORVEX SPI Interface 901.0.14"
    QString Start_Dir;            // where the settings files are
    QString System_Hardware_Dir;  // the administrator's SPI_Hardware.Ini folder
    QStringList System_Ports;     // the system's serial ports
    QStringList Transactions;     // the last transactions, trace lines, oldest first
    std::size_t Dropped = 0;      // transactions before those, no longer kept
};

// One text file for support: program and Qt versions, the system, the ports
// listed and mapped with the permissions found, the settings files with
// every secret masked, and the last transactions.
QString Diagnostics_Report(const DiagnosticsInput& input);

// An INI file's text as the report shows it: every value of [Upgrade] (the
// boot-loader codes) and of any key whose name speaks of a code, password
// or secret reads "(masked)"; a line of [Upgrade] that is no key=value pair
// (a comment too) is left out whole.
QString Masked_Ini_Text(const QByteArray& text);
