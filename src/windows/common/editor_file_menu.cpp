/*
 * Builds the File menu around the window's own Exit action, keeping every entry by index in
 * entries_ so object names and Click agree, and sends clicks to the editor's commands. Build must
 * run before Show_Recent, which grows and reuses recent-file actions after the fixed entries.
 * Confirm_Close asks through a replaceable Ask_Function and reads changed again after saving.
 */
#include "windows/common/editor_file_menu.h"

#include <QAction>
#include <QMenu>

namespace {

QString Entry_Name(int index) {
    return QStringLiteral("mFile_") + QString::number(index);
}

}  // namespace

// The exec result is cast straight to a StandardButton, which matches the standard buttons passed
// in.
EditorFileMenu::Ask_Function EditorFileMenu::Message_Box(QWidget* window) {
    return [window](const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
                    QMessageBox::Icon icon) {
        QMessageBox box(icon, title, text, buttons, window);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
}

EditorFileMenu::EditorFileMenu(Commands commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands)) {}

void EditorFileMenu::Add_Entry(int index, QAction* item) {
    item->setObjectName(Entry_Name(index));
    if (!item->isSeparator()) {
        // Separators get no handler; the captured index is what Click dispatches on.
        connect(item, &QAction::triggered, this, [this, index] { Click(index); });
    }
    if (index >= static_cast<int>(entries_.size())) {
        entries_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    entries_[static_cast<std::size_t>(index)] = item;
}

void EditorFileMenu::Build(QMenu* menu, QAction* exit) {
    menu_ = menu;
    // Resetting to seven nulls discards entries from an earlier Build; Exit is stored below
    // without a connection, so its trigger does not go through Click.
    entries_.assign(First_Recent, nullptr);
    const auto add = [&](int index, const char* caption) {
        auto* item = new QAction(QString::fromLatin1(caption), menu);
        menu->insertAction(exit, item);
        Add_Entry(index, item);
    };
    add(Open_Entry, "&Open");
    Add_Entry(1, menu->insertSeparator(exit));
    add(Save_Entry, "&Save");
    add(Save_As_Entry, "Save &As...");
    // History has no index, so Entry and Click never see it.
    if (commands_.History) {
        auto* history = new QAction(QStringLiteral("&History…"), menu);
        history->setObjectName(QStringLiteral("mFile_History"));
        menu->insertAction(exit, history);
        connect(history, &QAction::triggered, this, [this] { commands_.History(); });
    }
    Add_Entry(4, menu->insertSeparator(exit));
    entries_[Exit_Entry] = exit;
    Add_Entry(Recent_Separator, menu->addSeparator());
    entries_[Recent_Separator]->setVisible(false);
}

QAction* EditorFileMenu::Entry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)];
}

void EditorFileMenu::Click(int index) {
    const auto run = [](const std::function<void()>& command) {
        if (command) {
            command();
        }
    };
    switch (index) {
        case Open_Entry:
            run(commands_.Open);
            return;
        case Save_Entry:
            run(commands_.Save);
            return;
        case Save_As_Entry:
            run(commands_.Save_As);
            return;
        case Exit_Entry:
            run(commands_.Exit);
            return;
        default:
            break;
    }
    // Index 9 opens recent file 2; separator indices 1, 4 and 6 end here doing nothing.
    if (index >= First_Recent && commands_.Open_Recent) {
        commands_.Open_Recent(index - First_Recent);
    }
}

void EditorFileMenu::Show_Recent(const QStringList& captions) {
    if (menu_ == nullptr) {
        return;
    }
    entries_[Recent_Separator]->setVisible(!captions.isEmpty());
    for (int i = 0; i < captions.size(); ++i) {
        const int index = First_Recent + i;
        // Entries made for an earlier, longer list are reused; new ones are appended at the menu's
        // end, below the separator.
        if (Entry(index) == nullptr) {
            auto* item = new QAction(menu_);
            menu_->addAction(item);
            Add_Entry(index, item);
        }
        QAction* item = Entry(index);
        item->setText(captions[i]);
        item->setEnabled(true);
        item->setVisible(true);
    }
    // Entries past the list hide but stay for reuse; 5 recent entries followed by 3 captions hide
    // indices 10 and 11.
    for (int index = First_Recent + static_cast<int>(captions.size());
         index < static_cast<int>(entries_.size()); ++index) {
        entries_[static_cast<std::size_t>(index)]->setVisible(false);
    }
}

bool EditorFileMenu::Confirm_Close(const std::function<bool()>& changed, const Ask_Function& ask,
                                   const std::function<void()>& save) {
    if (!changed()) {
        return true;
    }
    const QMessageBox::StandardButton answer =
        ask(QStringLiteral("Setup Changed!\r\nSave Changes?"), QStringLiteral("Save Setup"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning);
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    if (answer == QMessageBox::Yes) {
        if (save) {
            save();
        } else {
            // Without save, Click runs commands_.Save, or nothing if it is unset, and then changed
            // decides.
            Click(Save_Entry);
        }
        // Yes closes only once the setup is saved.
        return !changed();
    }
    // No, and any other button the ask returns, lets the window close.
    return true;
}
