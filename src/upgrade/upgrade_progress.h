#pragma once

#include <QString>

// What the upgrade tells its caller, and the caller's Abort. The wizard
// shows it in its window, the command-line program on a terminal; the
// upgrade itself never touches a widget.
enum class UpgradeMessage {
    File_Missing = 1,    // "Could not find Upgrade File" (the upgrader's message 1)
    Record_Refused = 4,  // the boot loader refused a frame (an empty message)
    File_Refused = 5,    // the file is not usable: which line and why
};

class UpgradeProgress {
  public:
    virtual ~UpgradeProgress() = default;

    // The progress bar at percent (0..100) and the progress label's text
    // ("Upgrading...", "Upgrading... 42%", "Done", "Failed", "Aborted").
    virtual void Show_Progress(double percent, const QString& label) = 0;
    // A message for the message area (the wizard shows it in dark red and
    // puts the focus on its Cancel button).
    virtual void Show_Message(UpgradeMessage kind, const QString& text) = 0;
    // True once the user asked to abort. Asked before every step; the waits
    // in between keep events flowing, so an Abort button works.
    virtual bool Is_Aborted() = 0;
    // True once the caller is gone (its window closed): the upgrade ends as
    // after an abort and calls nothing of this interface but Is_Closed and
    // Is_Aborted any more. The object itself must outlive the upgrade call.
    virtual bool Is_Closed() { return false; }
};
