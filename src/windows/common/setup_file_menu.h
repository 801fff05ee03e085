#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "settings/write_history.h"
#include "windows/common/editor_file_menu.h"

class FileDialogService;
class QAction;
class QMenu;
class QWidget;
struct SessionState;
struct SharedState;

// What an editor's File menu (editor_file_menu.h) does with setup files:
// opening and saving them, the recently opened files, and the "Save
// Changes?" question when the window closes. The editor says which family of
// files it keeps and what loading and saving do.
class SetupFileMenu : public QObject {
  public:
    using Ask_Function = EditorFileMenu::Ask_Function;

    struct Family {
        int Editor = 0;     // 1 Motor Interface, 2 Speed Control: its INI file and recent list
        int Open_Kind = 0;  // the file dialog kinds (Select_File)
        int Save_Kind = 0;
        QString Proposed_Name;                        // offered when no file was chosen yet
        QString SessionState::*Setup_File = nullptr;  // the session's current file
        std::function<void()> Load;                   // loads the current file into the controls
        std::function<bool()> Save;        // writes the held settings; false: not written
        std::function<bool()> Save_Shown;  // writes what the controls show
        // The device's history of writes (File > History…); none: no entry.
        std::function<History_Device()> History;
    };

    // state: the session's setup-file name, last-opened list and Setup_Changed.
    SetupFileMenu(QWidget& window, SharedState& state, Family family);
    ~SetupFileMenu() override;

    // Puts entries 0..4 before the window's Exit entry and 6 after it.
    void Build(QMenu* menu, QAction* exit);

    void mFile_Click(int index);
    void Add_To_Last_Open(const QString& name);
    void Display_Last_Opened();
    // The closing questions: false keeps the window open. Saves the recent
    // list when the window closes.
    bool Form_Unload();

    // A loaded setup differs from the device and has not been saved (the
    // flag lives in the shared state: both editors set and ask it).
    bool Setup_Changed() const;

    // Tests replace the questions and the file dialog, and the history
    // dialog's choice (the entry's file; empty: none).
    Ask_Function Ask;
    std::function<QString(const History_Device&)> Choose_History;
    void Set_File_Dialog(FileDialogService* dialog) { dialog_ = dialog; }

  private:
    QString& Current_File();
    void Open();
    void Save();
    void Open_Recent(int recent);
    void Open_Current();
    bool Save_As();
    // Asks for the file to save to (proposing the family's name); false when cancelled.
    bool Choose_Save_Name();
    void Save_Changes();
    // File > History…: the chosen entry loads as a setup file does, and the
    // current file stays what it was (a Save never writes into the history).
    void Show_History();

    QWidget& window_;
    SharedState& state_;
    Family family_;
    EditorFileMenu menu_;
    std::unique_ptr<FileDialogService> own_dialog_;
    FileDialogService* dialog_ = nullptr;
};
