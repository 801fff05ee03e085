/*
 * Renders the state of several devices on standard error. On a terminal it is a block of lines
 * that each Show redraws in place by moving the cursor up over the previous block. Otherwise it
 * writes log lines only when a device starts, crosses a tenth of its percent or ends. Line_Of
 * formats one device for both paths, and Finish forgets the drawn block so later output starts
 * below it.
 */
#include "cli/batch_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "cli/batch_summary.h"
#include "cli/output.h"

namespace {

int Terminal_Width(std::FILE* stream) {
    winsize size{};
    // Widths below 20 columns, or a failed query such as on a non-terminal, fall back to 80.
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) {
        return size.ws_col;
    }
    return 80;
}

void Put(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

BatchProgress::BatchProgress(const Output& out)
    : BatchProgress(out, ::isatty(STDERR_FILENO) != 0, stderr) {}

BatchProgress::BatchProgress(const Output& out, bool terminal, std::FILE* stream)
    : out_(out), terminal_(terminal), stream_(stream) {
    if (terminal_) {
        width_ = Terminal_Width(stream_);
    }
}

QString BatchProgress::Line_Of(const BatchDevice& device, int width) {
    QString line =
        device.Port.leftJustified(8) + QLatin1Char(' ') +
        (device.Device.isEmpty() ? QStringLiteral("-") : device.Device).leftJustified(16) +
        QLatin1Char(' ');
    if (!device.Skipped.isEmpty()) {
        line += QStringLiteral("skipped: ") + device.Skipped;
    } else if (device.Ended) {
        line += QStringLiteral("%1 %2").arg(
            device.Exit == 0 ? QStringLiteral("done") : QStringLiteral("exit %1").arg(device.Exit),
            Minutes_Seconds(device.Milliseconds));
        // An ended upgrade also shows where it stopped, with its percent floored.
        if (device.Percent >= 0) {
            line += QStringLiteral(" at %1% %2")
                        .arg(static_cast<int>(std::floor(device.Percent)))
                        .arg(device.Progress);
        }
    } else if (device.Percent >= 0) {
        constexpr int Bar = 20;
        // Percent 42.7 gives whole 42 and filled 42*20/100 = 8, so eight '#' and twelve '.', then
        // " 42%" padded to three places.
        const int whole = static_cast<int>(std::floor(std::clamp(device.Percent, 0.0, 100.0)));
        const int filled = whole * Bar / 100;
        line += QStringLiteral("[%1%2] %3% %4")
                    .arg(QString(filled, QLatin1Char('#')), QString(Bar - filled, QLatin1Char('.')))
                    .arg(whole, 3)
                    .arg(device.Progress);
    } else {
        line += !device.Running             ? QString()
                : device.Progress.isEmpty() ? QStringLiteral("started")
                                            : device.Progress;
    }
    // A line that wrapped would spoil the redraw.
    return line.left(std::max(width - 1, 10));
}

void BatchProgress::Show(const std::vector<BatchDevice>& devices) {
    if (out_.Quiet()) {
        return;
    }
    if (terminal_) {
        Draw(devices);
    } else {
        Log(devices);
    }
}

void BatchProgress::Finish(const std::vector<BatchDevice>& devices) {
    Show(devices);
    // Zeroing drawn_ keeps the next Draw from moving the cursor up into the finished block.
    drawn_ = 0;
}

void BatchProgress::Draw(const std::vector<BatchDevice>& devices) {
    QString text;
    if (drawn_ > 0) {
        // Moves the cursor up over the block drawn last; each line is then cleared before it is
        // rewritten.
        text += QStringLiteral("\x1b[%1A").arg(drawn_);
    }
    for (const BatchDevice& device : devices) {
        text += QStringLiteral("\r\x1b[2K") + Line_Of(device, width_) + QLatin1Char('\n');
    }
    drawn_ = static_cast<int>(devices.size());
    Put(stream_, text);
    std::fflush(stream_);
}

void BatchProgress::Log(const std::vector<BatchDevice>& devices) {
    logged_.resize(devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const BatchDevice& device = devices[i];
        Logged& logged = logged_[i];
        // Percent 42.7 gives tenth 4; the line is logged again only when this reaches 5.
        const int tenth = device.Percent < 0 ? -1 : static_cast<int>(device.Percent / 10);
        bool changed = false;
        if (!device.Skipped.isEmpty() || device.Ended) {
            // A skipped or ended device is logged once, because later calls find logged.Ended set.
            changed = !logged.Ended;
            logged.Ended = true;
        } else if (device.Running && !logged.Started) {
            changed = true;
        } else if (tenth >= 0 && tenth != logged.Tenth) {
            changed = true;
        }
        logged.Started = logged.Started || device.Running;
        logged.Tenth = tenth;
        if (changed) {
            // Width 200 keeps log lines from being cut to the terminal width.
            Put(stream_, Line_Of(device, 200).trimmed() + QLatin1Char('\n'));
        }
    }
    std::fflush(stream_);
}
