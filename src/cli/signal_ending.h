#pragma once

#include <QString>

// How spictl ends on a signal (a spent time budget, Ctrl+C): one message on
// standard error and, with --json, the failure's document {"error": ...,
// "exit": N} on standard output unless a result went there first. The words
// and the exit code depend on whether a write went to the device before
// (Write_Sent). Everything is prepared when the handler is installed: the
// handler itself only writes and ends.
struct SignalEnding {
    QString Message;  // without the "spictl: " in front
    int Exit = 0;
};
void End_On_Signal(int signal_number, const SignalEnding& before_write,
                   const SignalEnding& after_write, bool json);

// Ctrl+C: says whether a write was sent, and that it was not checked.
void End_On_Ctrl_C(bool json);
