/*
 * Carries out the Speed Control editor's File menu. The EditorFileMenu it builds calls back into
 * Open, Save, Save As, Exit and recent-file picks. These set the shared SC_Setup_File and hand
 * loading and saving to the window's controller. Form_Unload asks the closing question, clears
 * Setup_Changed once it is answered, and stores the recent list.
 */
#include "windows/speed_control/sc_file_menu.h"

#include <QAction>
#include <QMenu>

#include "core/shared_state.h"
#include "settings/file_dialog.h"
#include "settings/last_opened.h"
#include "speed_control/sc_recent_files.h"
#include "windows/dialogs/qt_file_dialog_service.h"
#include "windows/speed_control/frm_speed_control.h"

namespace {

const QString Proposed_Name = QStringLiteral("SpeedControl.OSC");

}  // namespace

// dialog_ starts out pointing at the owned dialog until Set_File_Dialog replaces it.
ScFileMenu::ScFileMenu(frmSpeedControl& window, SharedState& state)
    : QObject(&window),
      Ask(EditorFileMenu::Message_Box(&window)),
      w_(window),
      state_(state),
      menu_({.Open = [this] { Open(); },
             .Save = [this] { Save(); },
             .Save_As = [this] { Save_As(); },
             .Exit = [this] { w_.close(); },
             .Open_Recent = [this](int recent) { Open_Recent(recent); }}),
      own_dialog_(std::make_unique<QtFileDialogService>(&window)),
      dialog_(own_dialog_.get()) {}

ScFileMenu::~ScFileMenu() = default;

void ScFileMenu::Build(QMenu* menu, QAction* exit) {
    menu_.Build(menu, exit);
}

void ScFileMenu::mFile_Click(int index) {
    menu_.Click(index);
}

void ScFileMenu::Open() {
    // The setup is loaded only when the dialog returns a chosen file.
    if (Select_File(state_, *dialog_, 3)) {
        Open_Current();
    }
}

void ScFileMenu::Save() {
    // A setup that has never been named goes through Save As instead.
    if (!state_.SC_Setup_File.isEmpty()) {
        SC_Save_Setup();
    } else {
        Save_As();
    }
}

void ScFileMenu::Open_Recent(int recent) {
    SharedState& state = state_;
    // An index past the end of the recent list does nothing.
    if (recent < state.Last_Opened.size()) {
        state.SC_Setup_File = state.Last_Opened[recent];
        Open_Current();
    }
}

bool ScFileMenu::Save_As() {
    return Choose_Save_Name() && SC_Save_Setup();
}

bool ScFileMenu::Choose_Save_Name() {
    SharedState& state = state_;
    const bool proposed = state.SC_Setup_File.isEmpty();
    if (proposed) {
        state.SC_Setup_File = Proposed_Name;
    }
    if (!Select_File(state, *dialog_, 23)) {
        // Cancelled: no file was chosen, so a later Save asks again.
        if (proposed) {
            state.SC_Setup_File.clear();
        }
        return false;
    }
    return true;
}

// "Save Changes?" answered Yes: the changes are what the window shows.
void ScFileMenu::Save_Changes() {
    // An unnamed setup is saved only once a name is chosen, so cancelling the dialog saves
    // nothing.
    if (!state_.SC_Setup_File.isEmpty() || Choose_Save_Name()) {
        w_.Controller().Save_Shown_Setup();
    }
}

bool ScFileMenu::Setup_Changed() const {
    return state_.Setup_Changed;
}

void ScFileMenu::Open_Current() {
    // The name joins the recent list before the load runs, whatever the load's outcome.
    Add_To_Last_Open(state_.SC_Setup_File);
    w_.Controller().Load_Setup();
}

void ScFileMenu::Add_To_Last_Open(const QString& name) {
    // The menu's recent entries are rebuilt only when the shared helper reports that the list
    // changed.
    if (::Add_To_Last_Open(state_, name)) {
        Display_Last_Opened();
    }
}

void ScFileMenu::Display_Last_Opened() {
    QStringList captions;
    for (const QString& path : state_.Last_Opened) {
        captions << Last_Opened_Caption(path);
    }
    menu_.Show_Recent(captions);
}

bool ScFileMenu::SC_Save_Setup() {
    return w_.Controller().Save_Setup();
}

bool ScFileMenu::Form_Unload() {
    if (!menu_.Confirm_Close([this] { return state_.Setup_Changed; }, Ask,
                             [this] { Save_Changes(); })) {
        return false;
    }
    // Answered: the next editor window does not ask about this load again.
    state_.Setup_Changed = false;
    Save_Last_Opened(state_, 2);
    return true;
}
