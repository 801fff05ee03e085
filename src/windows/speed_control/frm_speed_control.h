#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "speed_control/sc_display.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_tracking.h"
#include "windows/common/handler_guard.h"
#include "windows/speed_control/sc_controls.h"

class QCloseEvent;
class ScAnalogInitRunner;
class ScFileMenu;
class SpiLink;
struct SharedState;

// The Speed Control editor. A thin view over the Speed Control logic: its
// handlers read the controls into SC_Entries, call the logic and show what it
// returns. The held records (SC_Image, SC_Held) belong to the application and
// outlive the window.
class frmSpeedControl : public QMainWindow {
    Q_OBJECT
  public:
    frmSpeedControl(SharedState& state, SpiLink& link, SC_Image& image, SC_Held& held,
                    QWidget* owner = nullptr);
    ~frmSpeedControl() override;

    // The modal parts of the window; tests replace them.
    struct Dialogs {
        // A message box with an OK button and the exclamation icon.
        std::function<void(const QString& text, const QString& title)> Message;
        std::function<void()> About;
        std::function<void()> Defaults_Notice;  // "New Defaults"
        std::function<void()> DirChg_Notice;    // "Direction Change"
    };
    Dialogs& Dialog_Hooks() { return dialogs_; }

    // Start-up: defaults, the header read, the full read, the status.
    void Form_Load();

    // Read cycle and display.
    int SC_Read(bool show, int request);
    void SC_Show_Image();
    void SC_Show_Comm_Status(int state);
    void SC_Show_View(int view);

    // Commands.
    void cmdSpeedControl_Click(int index);
    void mnuRecall_Click();
    void mnuUpgrade_Click();
    void mView_Click(int index);
    void mnuPlusMS_Click();
    void mnuMinusMS_Click();
    void Timer1_Timer();
    void mAbout_Click();
    // Analog > Initialize; the File menu (entries by index, sc_file_menu.h).
    void mInit_Click();
    void mFile_Click(int index);
    ScFileMenu& File_Menu() { return *file_menu_; }
    ScAnalogInitRunner& Analog_Init() { return *analog_init_; }
    void SC_Load_Defaults(bool reset_image);
    void SC_Clear_Changes();

    // Change tracking.
    void SC_Track_Field(SC_Field field, bool valid);
    void Update_Set_Button();

    // The controls' contents as the logic sees them, and showing entries:
    // the controls of the named groups (SC_Group) get the entries' values.
    SC_Entries Read_Entries() const;
    void Apply_Entries(const SC_Entries& entries, int groups);

    const ScControls& Controls() const { return c_; }
    const SC_Masks& Masks() const { return masks_; }
    const SC_Blocks& Blocks() const { return blocks_; }
    int SC_View() const { return sc_view_; }
    int Delay_Adjust() const { return delay_adjust_; }
    bool V3() const;
    // The wait after a good Set (one second); tests may shorten it.
    void Set_Write_Wait_MSec(int ms) { write_wait_ms_ = ms; }

    // Set by the analog initialisation (Set reads "Accept", Timer1 ends it).
    bool Init_Accepted = false;
    bool Analog_Init_Active = false;

  signals:
    // The window closed; the owner shows the main window again.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class ScFieldEntry;
    friend class ScFileMenu;
    friend class ScAnalogInitRunner;
    void Build_Menus();
    void Build_File_Menu();
    void Connect_Commands();
    void Connect_Fields();
    void Form_Resize();
    void Load_Editor_Settings();
    void Set_Window_Height(int height);
    void Show_Old_Layout(int letter, const SC_Display_Settings& settings);
    void Show_V3_Layout(SC_Layout_Id layout, int motor_count);
    // The mark of a field on its control in the active layout.
    void Apply_Mark(SC_Field field, SC_Mark mark);
    void Recall();
    void Set_Click();
    // True when a transaction or a wait is running; commands then do nothing.
    bool Link_Busy() const;
    // A handler that waits ends early when the window closed meanwhile.
    bool Closing() const { return handlers_.Closing(); }

    SharedState& state_;
    SpiLink& link_;
    SC_Image& image_;
    SC_Held& held_;
    ScControls c_;
    Dialogs dialogs_;
    SC_Masks masks_;
    SC_Blocks blocks_;
    int sc_view_ = 1;
    int delay_adjust_ = 0;
    bool window_loaded_ = false;
    // Keeps the window until its handlers have returned (see closeEvent).
    HandlerGuard handlers_{*this};
    int write_wait_ms_ = 1000;
    bool unloading_ = false;  // the closing questions are open
    class ScFieldEntry* fields_ = nullptr;
    ScFileMenu* file_menu_ = nullptr;
    ScAnalogInitRunner* analog_init_ = nullptr;
};
