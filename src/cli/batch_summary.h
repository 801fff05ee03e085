#pragma once

#include <QJsonArray>
#include <QStringList>
#include <vector>

#include "cli/batch_device.h"

// What a command on several devices ends with.

// The worst of the devices' exit codes: the highest, as the codes rank what
// is at stake (8, a device left without firmware, above all). Devices left
// out count as done; 0 only when every other device is done.
int Worst_Exit(const std::vector<BatchDevice>& devices);

// The result column of one device: for status the version (and the fault),
// for upgrade the versions and the result, for write and factory what was
// written; the error of a device that failed; why one was left out.
QString Result_Text(const QString& command, const BatchDevice& device);

// The summary table: a heading, then one line per device: port, device,
// result, time ("1:05"), columns aligned.
QStringList Summary_Table(const QString& command, const std::vector<BatchDevice>& devices);

// One document per device, in the order of the table: its own result
// document with "port" (as --port takes it), "exit" and "seconds"; a device
// left out as {"port", "device", "skipped": why, "exit": 0}.
QJsonArray Summary_Documents(const std::vector<BatchDevice>& devices);

// "1:05" for 65 seconds.
QString Minutes_Seconds(qint64 milliseconds);
