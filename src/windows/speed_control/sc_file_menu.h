#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "windows/common/editor_file_menu.h"

class FileDialogService;
class QAction;
class QMenu;
class frmSpeedControl;
struct SharedState;

// What the Speed Control editor's File menu (windows/common/editor_file_menu.h)
// does: opening and saving setup files, the recently opened setup files, and
// the "Save Changes?" question when the window closes.
class ScFileMenu : public QObject {
  public:
    using Ask_Function = EditorFileMenu::Ask_Function;

    // state: the session's setup-file name, last-opened list and Setup_Changed.
    ScFileMenu(frmSpeedControl& window, SharedState& state);
    ~ScFileMenu() override;

    // Puts entries 0..4 before the window's Exit entry and 6 after it.
    void Build(QMenu* menu, QAction* exit);

    void mFile_Click(int index);
    void Add_To_Last_Open(const QString& name);
    void Display_Last_Opened();
    // Writes the held image to SC_Setup_File; false when it was not written
    // (the user is told, and Setup_Changed stays as it was).
    bool SC_Save_Setup();
    // The closing questions: false keeps the window open. Saves the recent
    // list when the window closes.
    bool Form_Unload();

    // A loaded setup differs from the device and has not been saved (the
    // flag lives in the shared state: both editors set and ask it).
    bool Setup_Changed() const;

    // Tests replace the questions and the file dialog.
    Ask_Function Ask;
    void Set_File_Dialog(FileDialogService* dialog) { dialog_ = dialog; }

  private:
    void Open();
    void Save();
    void Open_Recent(int recent);
    void Open_Current();
    bool Save_As();
    // Asks for the file to save to (proposing SpeedControl.OSC); false when cancelled.
    bool Choose_Save_Name();
    void Save_Changes();

    frmSpeedControl& w_;
    SharedState& state_;
    EditorFileMenu menu_;
    std::unique_ptr<FileDialogService> own_dialog_;
    FileDialogService* dialog_ = nullptr;
};
