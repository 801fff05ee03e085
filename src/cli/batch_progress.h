#pragma once

#include <QString>
#include <cstdio>
#include <vector>

#include "cli/batch_device.h"

class Output;

// The progress of a command on several devices, on standard error: on a
// terminal one line per device (port, device, bar and label of an upgrade,
// the last message otherwise), redrawn in place; otherwise a line for a
// device when it starts, at every tenth of an upgrade and when it ends, for
// a log. Nothing with --quiet.
class BatchProgress {
  public:
    explicit BatchProgress(const Output& out);
    BatchProgress(const Output& out, bool terminal, std::FILE* stream);

    void Show(const std::vector<BatchDevice>& devices);
    // The lines stay as they are; what follows goes below them.
    void Finish(const std::vector<BatchDevice>& devices);

    // One device's line ("COM2  Speed Control  [######....]  42% Upgrading...").
    static QString Line_Of(const BatchDevice& device, int width);

  private:
    void Draw(const std::vector<BatchDevice>& devices);
    void Log(const std::vector<BatchDevice>& devices);

    const Output& out_;
    bool terminal_;
    std::FILE* stream_;
    int width_ = 80;
    int drawn_ = 0;  // lines of the block on the terminal
    struct Logged {
        bool Started = false;
        int Tenth = -1;
        bool Ended = false;
    };
    std::vector<Logged> logged_;
};
