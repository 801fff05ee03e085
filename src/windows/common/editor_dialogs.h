#pragma once

#include <QString>
#include <functional>

class QWidget;
struct SharedState;

// The modal parts of an editor window: message boxes, the About box and the
// one-time notices. Tests replace them.
struct EditorDialogs {
    // A message box with an OK button and the warning icon.
    std::function<void(const QString& text, const QString& title)> Message;
    std::function<void()> About;
    std::function<void()> Defaults_Notice;  // "New Defaults"
    std::function<void()> DirChg_Notice;    // "Direction Change"
};

// The real dialogs, modal over the window; the notices remember in the
// state when the user turns them off.
EditorDialogs Standard_Editor_Dialogs(QWidget* window, SharedState& state);
