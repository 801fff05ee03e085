#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "cli/batch_device.h"

class BatchProgress;

// Works on every device that takes part side by side, each by a spictl of
// its own: a process with its own link, port lock and state, given the
// arguments, "--port" and the device's port. Its result document (it runs
// with --json), its exit code and its time go into the device, its
// progress and messages into the device's line. Ctrl+C (SIGINT to this
// process) is passed on to each: each upgrade aborts as one alone does,
// sending its end record. Returns once every one has ended.
void Run_Side_By_Side(const QStringList& arguments, std::vector<BatchDevice>& devices,
                      BatchProgress& progress);

// What one line a device's spictl wrote on standard error tells: its
// progress ("42% Upgrading..."), the device it found ("Speed Control on
// COM1 ..."), an error ("spictl: ...", and the lines after one that go on
// with it), or a message.
void Take_Error_Line(BatchDevice& device, const QString& line);

// The device's result from what its spictl wrote on standard output and how
// it ended (exit_code; crashed: ended by a signal).
void Take_Result(BatchDevice& device, const QByteArray& output, int exit_code, bool crashed,
                 bool upgrade);
