#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>

#include "speed_control/sc_analog_init_controller.h"
#include "speed_control/sc_analog_init_view.h"
#include "speed_control/sc_controller.h"
#include "speed_control/sc_display.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_tracking.h"
#include "speed_control/sc_view.h"
#include "windows/common/editor_dialogs.h"
#include "windows/common/editor_window.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_field_host.h"

class QCloseEvent;
class QTimer;
class ScFieldEntry;
class SetupFileMenu;
class SpiLink;
struct SharedState;

// The Speed Control editor: its controls, their layout and their wiring. The
// commands are the controller's (ScController), Analog > Initialize is
// ScAnalogInitController's; the window shows what they tell it through
// ScView and ScAnalogInitView. The held records (SC_Image, SC_Held) belong to the
// application and outlive the window.
class frmSpeedControl : public EditorWindow,
                        private ScView,
                        private ScAnalogInitView,
                        private ScFieldHost {
    Q_OBJECT
  public:
    // unlock_code: the boot-loader unlock code of SPI_Hardware.Ini [Upgrade],
    // sent by Upgrade! and never shown.
    frmSpeedControl(SharedState& state, SpiLink& link, SC_Image& image, SC_Held& held,
                    const QString& unlock_code, QWidget* owner = nullptr);
    ~frmSpeedControl() override;

    // The modal parts of the window; tests replace them.
    EditorDialogs& Dialog_Hooks() { return dialogs_; }

    // Start-up: defaults, the header read, the full read, the status.
    void Form_Load();

    // The connection status label and its message.
    void SC_Show_Comm_Status(SC_Comm_Status status);
    void SC_Show_View(int view);

    // Commands.
    void cmdSpeedControl_Click(int index);
    void mnuRecall_Click();
    void Port_Gone() override;
    void Device_Back() override;
    QString Connection_Status() const override;
    void Recall() override { mnuRecall_Click(); }
    void mnuUpgrade_Click();
    // The editor closed to hand the device over to the upgrade wizard.
    bool Hands_Over_To_Upgrader() const { return hand_over_; }
    void mView_Click(int index);
    void mnuPlusMS_Click();
    void mnuMinusMS_Click();
    void Timer1_Timer();
    void mAbout_Click();
    // Analog > Initialize; the File menu (entries by index, windows/common/setup_file_menu.h).
    void mInit_Click();
    void mFile_Click(int index);
    SetupFileMenu& File_Menu() { return *file_menu_; }
    ScAnalogInitController& Analog_Init() { return analog_init_; }
    ScFieldEntry& Field_Entry() { return *fields_; }
    ScController& Controller() { return controller_; }
    void SC_Load_Defaults(bool reset_image);

    // The mark of a field on its control in the active layout.
    void Show_Field_Mark(SC_Field field, SC_Mark mark) { Show_Mark(field, mark); }

    // Change tracking: a field's verdict (entries: the controls' contents when
    // the caller has just read them).
    void SC_Track_Field(SC_Field field, bool valid, const SC_Entries* entries = nullptr);

    // The controls' contents as the logic sees them, and showing entries:
    // the controls of the named groups (SC_Group) get the entries' values.
    SC_Entries Read_Entries() const override;
    void Apply_Entries(const SC_Entries& entries, int groups);

    const ScControls& Controls() const { return c_; }
    const SC_Masks& Masks() const { return controller_.Masks(); }
    const SC_Blocks& Blocks() const { return controller_.Blocks(); }
    int SC_View() const { return controller_.View(); }
    int Delay_Adjust() const { return controller_.Delay_Adjust(); }
    bool V3() const { return controller_.V3(); }
    // The wait after a good Set (one second); tests may shorten it.
    void Set_Write_Wait_MSec(int ms) { controller_.Set_Write_Wait_MSec(ms); }

    // True when a transaction or a wait is running; commands then do nothing.
    bool Link_Busy() const override;
    // A handler that waits ends early when the window closed meanwhile.
    bool Closing() const override { return Window_Closing(); }

  protected:
    bool Form_Unload() override;
    void Font_Changed() override { Set_Window_Height(window_height_); }
    void Form_Unloaded() override;

  private:
    // ScView: what the controller shows.
    void Show_Entries(const SC_Entries& entries, int groups) override {
        Apply_Entries(entries, groups);
    }
    void Check_All(int groups) override;
    void Show_Mark(SC_Field field, SC_Mark mark) override;
    void Clear_Marks(const SC_Field_Set& fields) override;
    void Show_Set_Button(const SC_Set_Button& button) override;
    void Show_Block_Menus(bool shown) override;
    void Show_Layout(const SC_Shown_Layout& layout) override;
    void Show_Fault(int code, const QString& short_text, const QString& text) override;
    void Show_Diagnostics(const QString& text) override;
    void Show_Comm_Status(SC_Comm_Status status) override { SC_Show_Comm_Status(status); }
    void Show_View(int view) override { SC_Show_View(view); }
    void Show_Busy(bool busy) override;
    bool Cancel_Loading() override;
    void Apply_Setup_Step(const SC_Setup_Step& step) override;
    void Message(const QString& text, const QString& title) override {
        dialogs_.Message(text, title);
    }
    void Direction_Notice() override { dialogs_.DirChg_Notice(); }
    void Defaults_Notice() override { dialogs_.Defaults_Notice(); }

    // ScAnalogInitView: what Analog > Initialize shows.
    void Start_Sampling() override;
    void Stop_Sampling() override;
    void Show_Accept_Button() override;
    void Restore_Set_Button() override;
    void Enable_Set_Button() override;
    void Show_Analog_Captions(bool v3, const std::array<const char*, 3>& captions) override;
    std::array<int, 3> Analog_Units() const override;
    void Show_Analog_Count(bool v3, int field, std::int64_t count, const QString& text,
                           bool check) override;
    void Check_Field(SC_Field field) override;

    // ScFieldHost: where the field entry's verdicts go.
    void Track_Field_Verdict(SC_Field field, bool valid, const SC_Entries* entries) override {
        SC_Track_Field(field, valid, entries);
    }

    void Build_Menus();
    void Build_File_Menu();
    void Connect_Commands();
    void Connect_Fields();
    void Load_Editor_Settings();
    void Set_Window_Height(int height);
    void Show_Old_Layout(const SC_Shown_Layout& layout);
    void Show_V3_Layout(const SC_Shown_Layout& layout);
    void Set_Click();

    SharedState& state_;
    SpiLink& link_;
    ScControls c_;
    EditorDialogs dialogs_;
    ScController controller_;
    ScFieldEntry* fields_ = nullptr;
    SetupFileMenu* file_menu_ = nullptr;
    ScAnalogInitController analog_init_;
    QTimer* init_tick_ = nullptr;  // one sample per turn during Analog > Initialize
    bool set_enabled_before_init_ = true;
    bool set_bold_before_init_ = false;
    bool hand_over_ = false;
    int window_height_ = 0;  // the client area's height in twips
};
