/*
 * Shows an upgrade's progress on a stream and turns SIGINT into the abort that the upgrade polls.
 * On a terminal it redraws a bar in place; otherwise it writes one line per new whole percent.
 * Is_Aborted can only answer true after Catch_Interrupt has installed the handler, which only sets
 * a sig_atomic_t flag. Show_Progress follows the percentage while the label is not one that
 * Stopped_Label accepts, and holds it after that, so a final 100 does not fill the bar.
 * Finish_Line ends an open bar line before any error text and again on destruction.
 */
#include "cli/terminal_progress.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/output.h"
#include "upgrade/run_upgrade.h"

namespace {

volatile sig_atomic_t interrupted = 0;

void On_Interrupt(int) {
    interrupted = 1;
}

// "1:05" for 65 seconds.
QString Minutes_Text(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void Catch_Interrupt() {
    struct sigaction action {};
    action.sa_handler = On_Interrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes blocking calls resume rather than fail with EINTR; the upgrade learns of
    // Ctrl+C only through Is_Aborted.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() {
    return interrupted != 0;
}

TerminalProgress::TerminalProgress(const Output& out)
    : TerminalProgress(out, ::isatty(STDERR_FILENO) != 0, stderr) {}

TerminalProgress::TerminalProgress(const Output& out, bool terminal, std::FILE* stream)
    : out_(out), terminal_(terminal), stream_(stream) {
    clock_.start();
}

TerminalProgress::~TerminalProgress() {
    Finish_Line();
}

void TerminalProgress::Finish_Line() {
    if (bar_open_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
        bar_open_ = false;
    }
}

void TerminalProgress::Show_Progress(double percent, const QString& label) {
    const bool new_label = label != label_;
    label_ = label;
    // Once stopped, the progress set to 100 would read as finished.
    const bool stopped = Stopped_Label(label);
    if (stopped) {
        // reached_ keeps the last percent from before the stop: 42.7 followed by a stopped 100
        // gives 42.7, shown as 42.
        percent = std::min(percent, reached_);
    } else {
        reached_ = percent;
    }
    const int whole = static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0)));
    // The same whole percent with the same label draws nothing; shown_percent_ starts at -1, so
    // the first call always draws unless output is quiet.
    if (out_.Quiet() || (whole == shown_percent_ && !new_label)) {
        return;
    }
    shown_percent_ = whole;
    if (!terminal_) {
        std::fprintf(stream_, "%s\n",
                     QStringLiteral("%1% %2").arg(whole).arg(label).trimmed().toUtf8().constData());
        std::fflush(stream_);
        return;
    }
    constexpr int Width = 30;
    // With whole 45, 45*30/100 gives 13 '#' and 17 '.'.
    const int filled = whole * Width / 100;
    QString time_left;
    const qint64 elapsed_ms = clock_.elapsed();
    if (whole > 0 && whole < 100 && !stopped) {
        // A linear estimate from the elapsed time: 90 s at 30% gives 90000*70/30/1000 = 210 s,
        // shown as "3:30 left".
        const qint64 left = elapsed_ms * (100 - whole) / whole / 1000;
        time_left = Minutes_Text(left) + QStringLiteral(" left");
    }
    // The carriage return and the fixed widths of the time and the label let each redraw cover the
    // previous, longer line.
    const QString line =
        QStringLiteral("\r[%1%2] %3% %4 %5")
            .arg(QString(filled, QLatin1Char('#')), QString(Width - filled, QLatin1Char('.')))
            .arg(whole, 3)
            .arg(time_left, -10)
            .arg(label, -24);
    std::fputs(line.toUtf8().constData(), stream_);
    std::fflush(stream_);
    bar_open_ = true;
}

void TerminalProgress::Show_Message(UpgradeMessage kind, const QString& text) {
    // A file that is not usable comes with the wizard's words ("Press
    // CANCEL ..."); the command names the file's fault in its own.
    if (kind == UpgradeMessage::File_Missing || kind == UpgradeMessage::File_Refused) {
        return;
    }
    message_ = text.trimmed();
    if (!message_.isEmpty()) {
        // Ends the bar's line first, so the message starts on a line of its own.
        Finish_Line();
        out_.Error(message_);
    }
}

bool TerminalProgress::Is_Aborted() {
    return Interrupted();
}
