#include "windows/speed_control/sc_file_menu.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "core/shared_state.h"
#include "core/text_value.h"
#include "settings/file_dialog.h"
#include "settings/ini_document.h"
#include "settings/last_opened.h"
#include "speed_control/sc_recent_files.h"
#include "speed_control/sc_setup_file.h"
#include "windows/common/control_kit.h"
#include "windows/dialogs/qt_file_dialog_service.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"

namespace {

const QString Proposed_Name = QStringLiteral("SpeedControl.OSC");

// The entry of a fixed list that a loaded text stands for: the same text, or
// else the same number ("016" for "16"); -1 when there is none.
int Combo_Index(const QComboBox* combo, const QString& text) {
    const int exact = combo->findText(text, Qt::MatchExactly);
    if (exact >= 0 || combo->isEditable()) {
        return exact;
    }
    const double value = Text_Value(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (Text_Value(combo->itemText(i)) == value) {
            return i;
        }
    }
    return -1;
}

}  // namespace

ScFileMenu::ScFileMenu(frmSpeedControl& window, SharedState& state, SC_Image& image)
    : QObject(&window),
      Ask(EditorFileMenu::Message_Box(&window)),
      w_(window),
      state_(state),
      image_(image),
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
    if (Select_File(state_, *dialog_, 3)) {
        Open_Current();
    }
}

void ScFileMenu::Save() {
    if (!state_.SC_Setup_File.isEmpty()) {
        SC_Save_Setup();
    } else {
        Save_As();
    }
}

void ScFileMenu::Open_Recent(int recent) {
    SharedState& state = state_;
    if (recent < state.Last_Opened.size()) {
        state.SC_Setup_File = state.Last_Opened[recent];
        Open_Current();
    }
}

bool ScFileMenu::Save_As() {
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
    return SC_Save_Setup();
}

bool ScFileMenu::Setup_Changed() const {
    return state_.Setup_Changed;
}

void ScFileMenu::Open_Current() {
    Add_To_Last_Open(state_.SC_Setup_File);
    SC_Load_Setup();
    if (w_.Masks().Changed_Mask.any()) {
        state_.Setup_Changed = true;
    }
}

void ScFileMenu::Add_To_Last_Open(const QString& name) {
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

void ScFileMenu::SC_Load_Setup() {
    SharedState& state = state_;
    state.INI_File = state.SC_Setup_File;
    const IniDocument file = IniDocument::Read(SC_Setup_Path(state, state.SC_Setup_File));
    const int file_drive = SC_Setup_File_Drive(file);
    const bool prompted = SC_Setup_Asks_Drive(state, file_drive);
    if (prompted &&
        Ask(SC_Drive_Prompt_Text, SC_Drive_Prompt_Title, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Critical) == QMessageBox::Yes) {
        return;
    }
    if (w_.Closing()) {
        return;
    }
    const SC_Entries entries = w_.Read_Entries();
    for (const SC_Setup_Step& step :
         SC_Load_Setup_Steps(file, state, image_, entries.Analog_Unit, file_drive, prompted)) {
        Apply(step);
    }
}

void ScFileMenu::Apply(const SC_Setup_Step& step) {
    const ScControls& c = w_.Controls();
    const ScFieldControl& control = c.Field(step.Field, w_.V3());
    switch (step.What) {
        case SC_Setup_Step::Kind::Hide_Frame:
        case SC_Setup_Step::Kind::Show_Frame: {
            QWidget* frames[] = {c.fraMSEL, c.fraHlf_Ful, c.fraInputMode};
            frames[static_cast<int>(step.Frame)]->setVisible(step.What ==
                                                             SC_Setup_Step::Kind::Show_Frame);
            return;
        }
        case SC_Setup_Step::Kind::Flags:
            image_.Flags = step.Value;
            return;
        case SC_Setup_Step::Kind::Text:
            if (control.Text != nullptr) {
                control.Text->setText(step.Text);
            } else if (QComboBox* combo = control.Combo) {
                const int index = Combo_Index(combo, step.Text);
                if (combo->isEditable()) {
                    combo->setEditText(step.Text);
                } else if (index != combo->currentIndex()) {
                    combo->setCurrentIndex(index);  // runs the check; -1 reads as invalid
                }
            }
            return;
        case SC_Setup_Step::Kind::Option: {
            if (step.Value < 0 || step.Value >= static_cast<int>(control.Options.size())) {
                return;
            }
            QRadioButton* option = control.Options[static_cast<std::size_t>(step.Value)];
            if (!option->isChecked()) {
                option->setChecked(true);
            } else {
                // The held flags may have changed under the selection.
                w_.Field_Entry().Check(step.Field);
            }
            return;
        }
    }
}

bool ScFileMenu::SC_Save_Setup() {
    SharedState& state = state_;
    if (!::SC_Save_Setup(state, image_, state.SC_Setup_File)) {
        w_.Dialog_Hooks().Message(QStringLiteral("The setup file could not be saved:\r\n") +
                                      SC_Setup_Path(state, state.SC_Setup_File),
                                  QStringLiteral("Save Setup"));
        return false;
    }
    state_.Setup_Changed = false;
    return true;
}

bool ScFileMenu::Form_Unload() {
    if (!menu_.Confirm_Close([this] { return state_.Setup_Changed; }, Ask)) {
        return false;
    }
    Save_Last_Opened(state_, 2);
    return true;
}
