/*
 * Fills EditorDialogs with lambdas that each run a modal dialog parented to the window.
 */
#include "windows/common/editor_dialogs.h"

#include <QMessageBox>

#include "core/shared_state.h"
#include "windows/dialogs/frm_about.h"
#include "windows/dialogs/frm_defaults.h"
#include "windows/dialogs/frm_dir_chg.h"

EditorDialogs Standard_Editor_Dialogs(QWidget* window, SharedState& state) {
    EditorDialogs dialogs;
    // Each lambda captures the window pointer, and the notices also a reference to state, so both
    // must outlive the returned dialogs.
    dialogs.Message = [window](const QString& text, const QString& title) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
        box.exec();
    };
    dialogs.About = [window] {
        frmAbout about(window);
        about.exec();
    };
    dialogs.Defaults_Notice = [window, &state] {
        frmDefaults notice(state, window);
        notice.exec();
    };
    dialogs.DirChg_Notice = [window, &state] {
        frmDirChg notice(state, window);
        notice.exec();
    };
    return dialogs;
}
