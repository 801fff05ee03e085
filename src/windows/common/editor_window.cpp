#include "windows/common/editor_window.h"

#include <QCloseEvent>

#include "windows/common/editor_window_place.h"
#include "windows/common/fit_controls.h"

EditorWindow::EditorWindow(SessionState& session, QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), session_(session) {}

void EditorWindow::Record_Position() {
    if (placed_) {
        Record_Editor_Position(*this, session_);
    }
}

int EditorWindow::Fitted_Client_Width(int design_width) {
    if (centralWidget() != nullptr) {
        client_widened_ += Fit_Controls(centralWidget(), design_width + client_widened_);
    }
    return design_width + client_widened_;
}

void EditorWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange && centralWidget() != nullptr) {
        Font_Changed();
    }
}

void EditorWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Record_Position();
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Record_Position();
}

// Closing hides the window at once. While a handler waits (a pause, a
// transaction) the window stays alive until that handler has returned; the
// handler sees the closing and stops, and the window is deleted afterwards.
void EditorWindow::closeEvent(QCloseEvent* event) {
    Record_Position();
    if (handlers_.Closing()) {
        event->accept();
        return;
    }
    // "Save Changes?" may keep the window open; a second close while it is
    // asked waits for that answer.
    if (unloading_) {
        event->ignore();
        return;
    }
    unloading_ = true;
    const bool unload = Form_Unload();
    unloading_ = false;
    if (!unload) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unloaded();
    handlers_.Close();
    emit Closed();
}

void EditorWindow::Disconnect_Controls() {
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}
