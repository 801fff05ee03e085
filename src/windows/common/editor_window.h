#pragma once

#include <QMainWindow>

#include "windows/common/handler_guard.h"

struct SessionState;

// What both editor windows share: their position kept in the session while
// they are placed, the handler guard that keeps a window alive while a
// handler waits, and the close: the editor's closing questions, then the
// window hides at once and is deleted once no handler runs.
class EditorWindow : public QMainWindow {
    Q_OBJECT
  public:
    EditorWindow(SessionState& session, QWidget* owner);

    // The window has been closed; a handler that waits ends early.
    bool Window_Closing() const { return handlers_.Closing(); }
    HandlerGuard& Handlers() { return handlers_; }

    // The device's port has gone (a bridge unplugged): the status shows
    // "Disconnected" at once.
    virtual void Port_Gone() {}
    // A device of this editor's kind answers again on that port: it is read
    // again when nothing typed can be lost; otherwise the status shows it is
    // back and Recall! is left to the user. Nothing is written.
    virtual void Device_Back() {}
    // The connection status the window shows ("Connected - Comm1",
    // "Disconnected").
    virtual QString Connection_Status() const { return QString(); }
    // Recall!: the device is read again, as the menu does it.
    virtual void Recall() {}

  signals:
    // The window closed; the owner shows the main window again.
    void Closed();

  protected:
    // A window destroyed while shown is closed by the base classes after the
    // editor's own part is gone; the focus then leaves its controls, whose
    // handlers must not run. The editor's destructor calls this first.
    void Disconnect_Controls();
    // While not placed (the opening moves the window) nothing is recorded.
    void Set_Placed(bool placed) { placed_ = placed; }
    // The closing questions ("Save Changes?"); false keeps the window open.
    virtual bool Form_Unload() = 0;
    // Stops what still runs (timers, an initialisation) before the window goes.
    virtual void Form_Unloaded() {}

    // Text that fits (windows/common/fit_controls.h): widens the client's
    // controls whose text does not fit and returns the client width in twips
    // that holds them, design_width when all fit as designed.
    int Fitted_Client_Width(int design_width);
    // The font changed: the editor sizes its client area again, which fits
    // the controls to the new font.
    virtual void Font_Changed() {}

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    HandlerGuard handlers_{*this};

  private:
    void Record_Position();

    SessionState& session_;
    bool placed_ = false;
    bool unloading_ = false;  // the closing questions are open
    int client_widened_ = 0;  // twips added to the design width for text that fits
};
