/*
 * Connects an editor's File menu entries to opening and saving setup files and to the recent-files
 * list kept in the shared state. The editor's Family supplies what loading and saving do, and
 * which session field holds its current file. Every action reads and writes that file through
 * Current_File: Open, Open_Recent and History set it before calling the family's Load, and Save
 * falls back to Save_As when it is empty. Form_Unload asks the closing question, then clears
 * Setup_Changed and writes the recent list.
 */
#include "windows/common/setup_file_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "core/shared_state.h"
#include "settings/file_dialog.h"
#include "settings/last_opened.h"
#include "settings/recent_files.h"
#include "windows/common/history_dialog.h"
#include "windows/dialogs/qt_file_dialog_service.h"

// family_ is declared before menu_, so the History test below sees the moved-in family. An empty
// History yields an empty function, which leaves the menu without a History entry.
SetupFileMenu::SetupFileMenu(QWidget& window, SharedState& state, Family family)
    : QObject(&window),
      Ask(EditorFileMenu::Message_Box(&window)),
      window_(window),
      state_(state),
      family_(std::move(family)),
      menu_({.Open = [this] { Open(); },
             .Save = [this] { Save(); },
             .Save_As = [this] { Save_As(); },
             .Exit = [this] { window_.close(); },
             .Open_Recent = [this](int recent) { Open_Recent(recent); },
             .History = family_.History ? std::function<void()>([this] { Show_History(); })
                                        : std::function<void()>()}),
      own_dialog_(std::make_unique<QtFileDialogService>(&window)),
      dialog_(own_dialog_.get()) {}

SetupFileMenu::~SetupFileMenu() = default;

void SetupFileMenu::Show_History() {
    const History_Device device = family_.History();
    const QString chosen =
        Choose_History ? Choose_History(device) : dlgHistory::Choose(&window_, device);
    if (chosen.isEmpty()) {
        return;
    }
    // Put back after loading, so a later Save writes to the file the user had open rather than
    // into the history entry.
    const QString current = Current_File();
    Current_File() = chosen;
    family_.Load();
    Current_File() = current;
}

QString& SetupFileMenu::Current_File() {
    // The shared state is used through its SessionState part, so that the family's member pointer
    // can pick the field.
    SessionState& session = state_;
    // The member pointer selects the session field the family names, so each editor keeps its own
    // current file.
    return session.*family_.Setup_File;
}

void SetupFileMenu::Build(QMenu* menu, QAction* exit) {
    menu_.Build(menu, exit);
}

void SetupFileMenu::mFile_Click(int index) {
    menu_.Click(index);
}

void SetupFileMenu::Open() {
    if (Select_File(state_, *dialog_, family_.Open_Kind)) {
        Open_Current();
    }
}

void SetupFileMenu::Save() {
    if (!Current_File().isEmpty()) {
        family_.Save();
    } else {
        Save_As();
    }
}

void SetupFileMenu::Open_Recent(int recent) {
    // An index past the list's end does nothing. For example, with three names, 0 to 2 open a file
    // and 3 is ignored.
    if (recent < state_.Last_Opened.size()) {
        Current_File() = state_.Last_Opened[recent];
        Open_Current();
    }
}

bool SetupFileMenu::Save_As() {
    // Because of short-circuiting, the family's Save runs only after a name was chosen; a cancel
    // gives false without writing.
    return Choose_Save_Name() && family_.Save();
}

bool SetupFileMenu::Choose_Save_Name() {
    const bool proposed = Current_File().isEmpty();
    if (proposed) {
        Current_File() = family_.Proposed_Name;
    }
    if (!Select_File(state_, *dialog_, family_.Save_Kind)) {
        // Cancelled: no file was chosen, so a later Save asks again.
        if (proposed) {
            Current_File().clear();
        }
        return false;
    }
    return true;
}

// "Save Changes?" answered Yes: the changes are what the window shows.
void SetupFileMenu::Save_Changes() {
    // With no file set yet, a name is asked first, and a cancelled choice saves nothing.
    if (!Current_File().isEmpty() || Choose_Save_Name()) {
        family_.Save_Shown();
    }
}

bool SetupFileMenu::Setup_Changed() const {
    return state_.Setup_Changed;
}

void SetupFileMenu::Open_Current() {
    Add_To_Last_Open(Current_File());
    family_.Load();
}

void SetupFileMenu::Add_To_Last_Open(const QString& name) {
    // The free function reports whether the list changed, and the menu captions are rebuilt only
    // in that case.
    if (::Add_To_Last_Open(state_, name)) {
        Display_Last_Opened();
    }
}

void SetupFileMenu::Display_Last_Opened() {
    QStringList captions;
    for (const QString& path : state_.Last_Opened) {
        captions << Last_Opened_Caption(path);
    }
    menu_.Show_Recent(captions);
}

bool SetupFileMenu::Form_Unload() {
    if (!menu_.Confirm_Close([this] { return state_.Setup_Changed; }, Ask,
                             [this] { Save_Changes(); })) {
        return false;
    }
    // Answered: the next editor window does not ask about this load again.
    state_.Setup_Changed = false;
    Save_Last_Opened(state_, family_.Editor);
    return true;
}
