#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FileDialogService;
class QAction;
class QMenu;
class frmSpeedControl;
struct SC_Setup_Step;

// The File menu of the Speed Control editor and what hangs on it: opening and
// saving setup files, the recently opened files (entries mFile_7 onwards),
// and the "Save Changes?" question when the window closes.
//
// mFile_0 "&Open", 1 separator, 2 "&Save", 3 "Save &As...", 4 separator,
// 5 "E&xit", 6 separator above the recent entries (hidden while the list is
// empty), 7 + i recent entry i.
class ScFileMenu : public QObject {
  public:
    // A message box with these buttons and icon; returns the button chosen.
    using Ask_Function = std::function<QMessageBox::StandardButton(
        const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
        QMessageBox::Icon icon)>;

    explicit ScFileMenu(frmSpeedControl& window);
    ~ScFileMenu() override;

    // Puts entries 0..4 before the window's Exit entry and 6 after it.
    void Build(QMenu* menu, QAction* exit);

    void mFile_Click(int index);
    void Add_To_Last_Open(const QString& name);
    void Display_Last_Opened();
    // Loads SC_Setup_File into the window's fields.
    void SC_Load_Setup();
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
    void Open_Current();
    bool Save_As();
    void Apply(const SC_Setup_Step& step);
    QAction* Entry(int index) const;

    frmSpeedControl& w_;
    QMenu* menu_ = nullptr;
    std::vector<QAction*> entries_;  // by mFile index; nullptr for none yet
    std::unique_ptr<FileDialogService> own_dialog_;
    FileDialogService* dialog_ = nullptr;
};
