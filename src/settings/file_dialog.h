#pragma once

#include <QString>
#include <QStringList>

struct SharedState;

// What the file dialog is asked.
struct FileDialogRequest {
    bool Save = false;  // save dialog, else open dialog
    QString Title;
    QString Default_Extension;  // "osc", "mot" (empty for the upgrade kinds)
    QStringList Filters;        // Qt filter syntax: "Setup Files (*.osc)"
    QString Start_Name;
};

// The dialog behind Select_File; tests answer it without a window.
class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // The chosen path, or empty for Cancel.
    virtual QString Ask(const FileDialogRequest& request) = 0;
};

// The request for a kind of the kinds table (2, 22, 3, 23, 4, 5, 6).
FileDialogRequest File_Dialog_Request(const SharedState& state, int kind);
// Asks for a file of that kind; true and the kind's path field set when the
// user chose a non-empty name (the default extension added when typed
// without one).
bool Select_File(SharedState& state, FileDialogService& dialog, int kind);
