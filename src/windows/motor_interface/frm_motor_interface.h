#pragma once

#include <functional>

#include "motor_interface/mi_controller.h"
#include "motor_interface/mi_view.h"
#include "windows/common/editor_dialogs.h"
#include "windows/common/editor_window.h"
#include "windows/motor_interface/mi_controls.h"

class MiFieldEntry;
class SetupFileMenu;
class SpiLink;
struct SharedState;

// The Motor Interface editor: its controls, their layout and their wiring.
// The commands are the controller's (MiController); the window shows what it
// is told through MiView. The held records belong to the application.
class frmMotorInterface : public EditorWindow, private MiView {
    Q_OBJECT
  public:
    frmMotorInterface(SharedState& state, SpiLink& link, MI_Records& records,
                      QWidget* owner = nullptr);
    ~frmMotorInterface() override;

    // The modal parts of the window; tests replace them.
    EditorDialogs& Dialog_Hooks() { return dialogs_; }

    // The opening: the editor's settings, the reads, the status.
    void Form_Load();

    // Commands.
    void cmdMotorInterface_Click(int index);
    void mnuRecall_Click();
    void Port_Gone() override;
    void Device_Back() override;
    QString Connection_Status() const override;
    void Recall() override { mnuRecall_Click(); }
    void mView_Click(int index);
    void mAbout_Click();
    void mFile_Click(int index);
    SetupFileMenu& File_Menu() { return *file_menu_; }
    MiController& Controller() { return controller_; }

    const MiControls& Controls() const { return c_; }
    // The wait after a good Set (0.1 s); tests may shorten it.
    void Set_Write_Wait_MSec(int ms) { controller_.Set_Write_Wait_MSec(ms); }

    // True while a transaction, a wait or another handler runs; commands
    // then do nothing.
    bool Link_Busy() const;
    bool Closing() const override { return Window_Closing(); }

    // MiView: what the controller reads and shows (public for the field entry).
    MI_Entries Read_Entries() const override;

  protected:
    bool Form_Unload() override;
    void Font_Changed() override { Set_Client_Height(design_height_); }

  private:
    void Show_Entries(const MI_Entries& entries, const MI_Field_Set& fields) override;
    void Show_MSEL_List(const MI_MSEL_Items& items) override;
    void Show_Mark(MI_Field field, Field_Mark mark) override;
    void Show_Set_Button(const MI_Set_Button& button) override;
    void Show_View_Menus(const MI_View_Menus& menus) override;
    void Show_View(MI_View view) override;
    void Show_Image(const MI_Shown& shown) override;
    void Show_Delay_Counts(const QString& text) override;
    void Show_Connection(bool connected) override;
    void Show_Busy(bool busy) override;
    void Message(const QString& text, const QString& title) override {
        dialogs_.Message(text, title);
    }
    void Defaults_Notice() override { dialogs_.Defaults_Notice(); }

    void Build_Menus();
    void Connect_Commands();
    void Set_Client_Height(int height);
    void Place_Bottom_Row(int buttons_top, int status_top);
    void Load_Editor_Settings();
    // Runs a command unless the link is busy, inside a handler scope.
    void Run_Command(const std::function<void()>& command);

    SharedState& state_;
    SpiLink& link_;
    MiControls c_;
    EditorDialogs dialogs_;
    MiController controller_;
    int design_height_ = 0;  // the window's design height in twips
    MiFieldEntry* fields_ = nullptr;
    SetupFileMenu* file_menu_ = nullptr;
};
