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
#include "windows/dialogs/qt_file_dialog_service.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_widgets.h"

namespace {

constexpr int Open_Entry = 0;
constexpr int Save_Entry = 2;
constexpr int Save_As_Entry = 3;
constexpr int Exit_Entry = 5;
constexpr int Recent_Separator = 6;
constexpr int First_Recent = 7;

const QString Proposed_Name = QStringLiteral("SpeedControl.OSC");

QString Entry_Name(int index) {
    return QStringLiteral("mFile_") + QString::number(index);
}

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

ScFileMenu::ScFileMenu(frmSpeedControl& window)
    : QObject(&window),
      w_(window),
      own_dialog_(std::make_unique<QtFileDialogService>(&window)),
      dialog_(own_dialog_.get()) {
    Ask = [this](const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
                 QMessageBox::Icon icon) {
        QMessageBox box(icon, title, text, buttons, &w_);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
}

ScFileMenu::~ScFileMenu() = default;

void ScFileMenu::Build(QMenu* menu, QAction* exit) {
    menu_ = menu;
    entries_.assign(First_Recent, nullptr);
    const auto add = [&](int index, const char* caption) {
        auto* item = new QAction(QString::fromLatin1(caption), menu);
        menu->insertAction(exit, item);
        item->setObjectName(Entry_Name(index));
        connect(item, &QAction::triggered, this, [this, index] { mFile_Click(index); });
        entries_[static_cast<std::size_t>(index)] = item;
    };
    const auto separator = [&](int index, QAction* before) {
        QAction* item = before != nullptr ? menu->insertSeparator(before) : menu->addSeparator();
        item->setObjectName(Entry_Name(index));
        entries_[static_cast<std::size_t>(index)] = item;
    };
    add(Open_Entry, "&Open");
    separator(1, exit);
    add(Save_Entry, "&Save");
    add(Save_As_Entry, "Save &As...");
    separator(4, exit);
    entries_[Exit_Entry] = exit;
    separator(Recent_Separator, nullptr);
    entries_[Recent_Separator]->setVisible(false);
}

QAction* ScFileMenu::Entry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)];
}

void ScFileMenu::mFile_Click(int index) {
    SharedState& state = w_.state_;
    switch (index) {
        case Open_Entry:
            if (Select_File(state, *dialog_, 3)) {
                Open_Current();
            }
            return;
        case Save_Entry:
            if (!state.SC_Setup_File.isEmpty()) {
                SC_Save_Setup();
            } else {
                Save_As();
            }
            return;
        case Save_As_Entry:
            Save_As();
            return;
        case Exit_Entry:
            w_.close();
            return;
        default:
            break;
    }
    const int recent = index - First_Recent;
    if (recent >= 0 && recent < state.Last_Opened.size()) {
        state.SC_Setup_File = state.Last_Opened[recent];
        Open_Current();
    }
}

bool ScFileMenu::Save_As() {
    SharedState& state = w_.state_;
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
    return w_.state_.Setup_Changed;
}

void ScFileMenu::Open_Current() {
    Add_To_Last_Open(w_.state_.SC_Setup_File);
    SC_Load_Setup();
    if (w_.masks_.Changed_Mask.any()) {
        w_.state_.Setup_Changed = true;
    }
}

void ScFileMenu::Add_To_Last_Open(const QString& name) {
    if (::Add_To_Last_Open(w_.state_, name)) {
        Display_Last_Opened();
    }
}

void ScFileMenu::Display_Last_Opened() {
    if (menu_ == nullptr) {
        return;
    }
    const QStringList& list = w_.state_.Last_Opened;
    entries_[Recent_Separator]->setVisible(!list.isEmpty());
    for (int i = 0; i < list.size(); ++i) {
        const int index = First_Recent + i;
        if (Entry(index) == nullptr) {
            auto* item = new QAction(menu_);
            item->setObjectName(Entry_Name(index));
            menu_->addAction(item);
            connect(item, &QAction::triggered, this, [this, index] { mFile_Click(index); });
            entries_.resize(static_cast<std::size_t>(index) + 1, nullptr);
            entries_[static_cast<std::size_t>(index)] = item;
        }
        QAction* item = Entry(index);
        item->setText(Last_Opened_Caption(list[i]));
        item->setEnabled(true);
        item->setVisible(true);
    }
    for (int index = First_Recent + static_cast<int>(list.size());
         index < static_cast<int>(entries_.size()); ++index) {
        entries_[static_cast<std::size_t>(index)]->setVisible(false);
    }
}

void ScFileMenu::SC_Load_Setup() {
    SharedState& state = w_.state_;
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
         SC_Load_Setup_Steps(file, state, w_.image_, entries.Analog_Unit, file_drive, prompted)) {
        Apply(step);
    }
}

void ScFileMenu::Apply(const SC_Setup_Step& step) {
    const ScControls& c = w_.c_;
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
            w_.image_.Flags = step.Value;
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
                w_.fields_->Check(step.Field);
            }
            return;
        }
    }
}

bool ScFileMenu::SC_Save_Setup() {
    SharedState& state = w_.state_;
    if (!::SC_Save_Setup(state, w_.image_, state.SC_Setup_File)) {
        w_.dialogs_.Message(QStringLiteral("The setup file could not be saved:\r\n") +
                                SC_Setup_Path(state, state.SC_Setup_File),
                            QStringLiteral("Save Setup"));
        return false;
    }
    w_.state_.Setup_Changed = false;
    return true;
}

bool ScFileMenu::Form_Unload() {
    if (w_.state_.Setup_Changed) {
        const QMessageBox::StandardButton answer =
            Ask(QStringLiteral("Setup Changed!\r\nSave Changes?"), QStringLiteral("Save Setup"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning);
        if (answer == QMessageBox::Cancel) {
            return false;
        }
        if (answer == QMessageBox::Yes) {
            mFile_Click(Save_Entry);
            // Yes closes only once the setup is saved.
            if (w_.state_.Setup_Changed) {
                return false;
            }
        }
    }
    Save_Last_Opened(w_.state_, 2);
    return true;
}
