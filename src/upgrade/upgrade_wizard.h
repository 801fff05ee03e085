#pragma once

#include <QChar>
#include <QString>

#include "core/connected_device.h"
#include "upgrade/run_upgrade.h"
#include "upgrade/upgrade_progress.h"
#include "upgrade/upgrade_wizard_view.h"

class BootLoaderLink;
class FileDialogService;
struct SharedState;

// The family a boot loader serves, from the family letter of its
// identification answer: the name in the step texts, the window shown when
// the wizard closes, the file dialog kind.
struct WizardFamily {
    QString Name;  // "Speed Control", "Motor Interface", "Unknown"
    // The device recorded as last connected: the family, or "UPGRADE" (the
    // boot loader) when the family is unknown.
    QString Last_Connected;
    CallerKind Caller = CallerKind::Main_Window;
    int Dialog_Kind = 6;
};
WizardFamily Wizard_Family_Of(QChar letter);

// The text of step 0..8 (step 1 has none).
QString Wizard_Step_Text(int step, const QString& name);
// Message 1 (no upgrade file), 2 (aborted), any other code: empty.
QString Upgrade_Message_Text(int code);
inline const QString Comm_Not_Established_Text = QStringLiteral(
    "\r\n          COMM not Established   \r\n       Try again (Previous) or CANCEL");
inline const QString Serial_Change_Text = QStringLiteral(
    "  If You need to change the Serial Number,\r\n     do it now!\r\n     Then press NEXT");
// After an upgrade that stopped once the erase had gone out (aborted: the
// abort's heading, otherwise the failure's): the device has no working
// firmware and waits in its boot loader; Retry repeats the upgrade.
QString Left_In_Boot_Loader_Text(const QString& name, bool aborted);
// After an abort before anything was sent.
QString Firmware_Kept_Text(const QString& name);

// The upgrade wizard's steps without widgets: welcome, the upgrade file,
// cable and power, the boot loader opened and asked, the upgrade, the
// restart. The window forwards its clicks; the wizard shows through
// WizardView and reports the upgrade's progress there.
class UpgradeWizard : private UpgradeProgress {
  public:
    UpgradeWizard(SharedState& state, BootLoaderLink& boot, FileDialogService& files,
                  WizardView& view);

    // The opening: the family, the buffers' step, the welcome text.
    void Open(QChar family_letter);
    // The window became active.
    void Activate();
    void Next();
    void Previous();
    // Offered after an upgrade that left the device in its boot loader: back
    // to the step that opens the boot loader (step 5) on the same port, with
    // the same file and the serial and type number that upgrade wrote; then
    // Upgrade runs it again.
    void Retry();
    // The one button: Cancel, Upgrade, Abort or DONE by step.
    void Upgd_Cncl();
    // The serial and type boxes were left: their trimmed texts are written.
    void Serial_Left(const QString& text);
    void Type_Left(const QString& text);

    // Tests answer the file dialog.
    void Set_File_Dialog(FileDialogService& files) { files_ = &files; }
    int Step() const { return step_; }
    bool Upgrade_Running() const { return running_; }
    // The last upgrade left the device in its boot loader and Retry is offered.
    bool Retry_Offered() const { return retry_offered_; }
    const WizardFamily& Family() const { return family_; }
    const QString& Serial_Number() const { return serial_; }
    const QString& Type_Number() const { return type_number_; }

  private:
    void Move(bool forward);
    void Show_Step();
    void Establish();
    void Start_Upgrade();
    void Show_Upgrade_Message(int code);
    // What the device holds after the upgrade that ended with result.
    void Show_Device_State(UpgradeResult result, const UpgradeRequest& request);
    void Offer_Retry(bool offered);
    // The text that names the settings an editor kept before the upgrade.
    QString Settings_Kept_Text() const;
    void Close_Upgrader();

    // UpgradeProgress: the core's reports, shown while the window is open.
    void Show_Progress(double percent, const QString& label) override;
    void Show_Message(UpgradeMessage kind, const QString& text) override;
    bool Is_Aborted() override { return aborted_; }
    bool Is_Closed() override { return view_.Closing(); }

    SharedState& state_;
    BootLoaderLink& boot_;
    FileDialogService* files_;
    WizardView& view_;
    WizardFamily family_;
    QChar family_letter_;
    int step_ = 0;
    int direction_ = 2;  // 2 after Next, 1 after Previous
    bool file_chosen_ = false;
    bool comm_ok_ = false;
    bool upgrade_started_ = false;
    bool running_ = false;  // Run_Upgrade is on its way
    bool aborted_ = false;
    bool retry_offered_ = false;
    QString serial_;
    QString type_number_;
    // Once an upgrade left the device in its boot loader, the device's own
    // serial and type number may be erased: the ones that upgrade wrote stand.
    bool keep_numbers_ = false;
    QString kept_serial_;
    QString kept_type_number_;
};
