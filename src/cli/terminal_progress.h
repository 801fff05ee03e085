#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "upgrade/upgrade_progress.h"

class Output;

// The upgrade's progress for spictl: on a terminal a bar with the percent
// and the time left, redrawn in place; otherwise one "NN%" line per whole
// percent, for a log. Both on standard error. An upgrade that failed or was
// aborted ends where it stopped: the bar and the last line stay at the
// percentage reached, though the upgrade sets its progress to 100 at the
// end. Ctrl+C (SIGINT) is the wizard's Abort.
class TerminalProgress : public UpgradeProgress {
  public:
    explicit TerminalProgress(const Output& out);
    // The bar (terminal) or the percent lines on stream.
    TerminalProgress(const Output& out, bool terminal, std::FILE* stream);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Show_Progress(double percent, const QString& label) override;
    void Show_Message(UpgradeMessage kind, const QString& text) override;
    bool Is_Aborted() override;

    // The last label the upgrade showed ("Done", "Failed", "Aborted").
    const QString& Last_Label() const { return label_; }
    QString Last_Message() const { return message_; }

  private:
    void Finish_Line();

    const Output& out_;
    bool terminal_;
    std::FILE* stream_;
    QElapsedTimer clock_;
    int shown_percent_ = -1;
    double reached_ = 0;  // the percentage reached before the upgrade stopped
    QString label_;
    QString message_;
    bool bar_open_ = false;
};

// Installs the Ctrl+C handler that TerminalProgress asks, and whether
// Ctrl+C was pressed since.
void Catch_Interrupt();
bool Interrupted();
