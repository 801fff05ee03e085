/*
 * Runs the upgrade wizard on a step counter: 0 welcome, 2 file, 3 cable, 4 power, 5 boot loader
 * opened and asked, 6 Upgrade, 7 running, 8 reset, with step 1 skipped both ways. Next and
 * Previous go through Move, which pumps events and calls Show_Step. Show_Step draws the step,
 * scans the chosen file at 2 and opens the boot loader at 5. The one button, Upgd_Cncl, runs
 * Run_Upgrade at step 6 with the wizard itself as its UpgradeProgress, sets the abort flag while
 * it runs, and otherwise restarts the device if needed and closes. After each call that lets
 * events flow, view_.Closing() is checked and nothing more is drawn.
 */
#include "upgrade/upgrade_wizard.h"

#include "core/colours.h"
#include "core/shared_state.h"
#include "settings/file_dialog.h"
#include "upgrade/boot_loader_link.h"
#include "upgrade/run_upgrade.h"
#include "upgrade/upgrade_file.h"

// U, S, u and s give Speed Control with dialog kind 5; M, H, L, h and l give Motor Interface with
// kind 4; any other letter gives Unknown, recorded as UPGRADE, with kind 6.
WizardFamily Wizard_Family_Of(QChar letter) {
    switch (letter.unicode()) {
        case 'U':
        case 'u':
        case 'S':
        case 's':
            return {QStringLiteral("Speed Control"), QStringLiteral("Speed Control"),
                    CallerKind::Speed_Control_Editor, 5};
        case 'M':
        case 'H':
        case 'L':
        case 'l':
        case 'h':
            return {QStringLiteral("Motor Interface"), QStringLiteral("Motor Interface"),
                    CallerKind::Motor_Interface_Editor, 4};
        default:
            return {QStringLiteral("Unknown"), QStringLiteral("UPGRADE"), CallerKind::Main_Window,
                    6};
    }
}

// Step 1 and any step outside 0..8 give an empty text.
QString Wizard_Step_Text(int step, const QString& name) {
    switch (step) {
        case 0:
            return QStringLiteral("Welcome to the:\r\n     ") + name +
                   QStringLiteral(" UPGRADER\r\n     Press NEXT to Continue");
        case 2:
            return QStringLiteral("Step 2:\r\n     Select Upgrade File");
        case 3:
            return QStringLiteral("Step 3:\r\n     Connect SPI Cable to ") + name;
        case 4:
            return QStringLiteral("Step 4:\r\n     Power Up or Cycle Power to ") + name;
        case 5:
            return QStringLiteral("Step 5:\r\n     Establishing COMM with ") + name;
        case 6:
            return QStringLiteral("Step 6:\r\n     Press UPGRADE Button to Start");
        case 7:
            return QStringLiteral("Step 7:\r\n     Press ABORT to Abort Upgrade");
        case 8:
            return QStringLiteral("Step 8:\r\n     Reseting ") + name +
                   QStringLiteral("\r\n     Then Press DONE");
        default:
            return QString();
    }
}

QString Upgrade_Message_Text(int code) {
    switch (code) {
        case 1:
            return File_Missing_Text();
        case 2:
            return QStringLiteral("\r\n              ABORTED UPGRADE");
        default:
            return QString();
    }
}

// With a Motor Interface and aborted true, the text starts with ABORTED UPGRADE, then says the
// Motor Interface has no working firmware; false puts UPGRADE FAILED in place of the heading.
QString Left_In_Boot_Loader_Text(const QString& name, bool aborted) {
    return (aborted ? QStringLiteral("  ABORTED UPGRADE") : QStringLiteral("  UPGRADE FAILED")) +
           QStringLiteral("\r\n     The ") + name +
           QStringLiteral(
               " has no working firmware:\r\n     it waits in its boot loader.\r\n"
               "     Press RETRY to repeat the upgrade, or CANCEL");
}

QString Firmware_Kept_Text(const QString& name) {
    return Upgrade_Message_Text(2) + QStringLiteral("\r\n     Nothing was sent: the ") + name +
           QStringLiteral(" keeps its firmware");
}

// The file dialog is held by pointer so that Set_File_Dialog can replace it.
UpgradeWizard::UpgradeWizard(SharedState& state, BootLoaderLink& boot, FileDialogService& files,
                             WizardView& view)
    : state_(state), boot_(boot), files_(&files), view_(view) {}

// Each opening starts clean: no file, no upgrade started, no kept numbers and no Retry, so a
// Cancel before any upgrade closes without restarting the device.
void UpgradeWizard::Open(QChar family_letter) {
    family_letter_ = family_letter;
    family_ = Wizard_Family_Of(family_letter);
    state_.Last_Connected = family_.Last_Connected;
    state_.Caller_Kind = family_.Caller;
    state_.Device_Letter = QString(family_letter);
    file_chosen_ = false;
    upgrade_started_ = false;
    keep_numbers_ = false;
    retry_offered_ = false;
    direction_ = 2;
    step_ = 0;
    view_.Show_Text(Wizard_Step_Text(0, family_.Name), colour::Black);
}

void UpgradeWizard::Activate() {
    view_.Lock_Serial(!state_.Allow_Hex_Files);
    // Only the welcome is shown afresh: a later step keeps its text and
    // buttons (a refused file's fault and no Next, the Upgrade step without
    // Next) when the window comes back from the file dialog or another
    // window.
    if (step_ != 0) {
        return;
    }
    view_.Show_Text(Wizard_Step_Text(0, family_.Name), colour::Black);
    // Next would skip the choice between Retry and Cancel.
    view_.Show_Button(WizardButton::Next, !retry_offered_);
    view_.Focus(retry_offered_ ? WizardButton::Retry : WizardButton::Next);
}

void UpgradeWizard::Next() {
    Move(true);
}

void UpgradeWizard::Previous() {
    Move(false);
}

// Ignored while an upgrade runs or when no upgrade has left the device in its boot loader;
// keep_numbers_ stays set, so Establish shows the numbers the last upgrade wrote.
void UpgradeWizard::Retry() {
    if (running_ || !retry_offered_) {
        return;
    }
    Offer_Retry(false);
    view_.Show_Progress(0, QString());
    // As Next from step 4: the boot loader is opened and asked again.
    step_ = 4;
    Move(true);
}

void UpgradeWizard::Offer_Retry(bool offered) {
    retry_offered_ = offered;
    view_.Show_Button(WizardButton::Retry, offered);
}

void UpgradeWizard::Move(bool forward) {
    // Past the file step only with a file that was accepted: nothing is sent
    // for a refused one.
    if (forward && step_ >= 2 && !file_chosen_) {
        return;
    }
    if (forward) {
        direction_ = 2;
        // Forward: 0 goes to 2, skipping 1; every other step adds one.
        step_ = step_ + 1 == 1 ? 2 : step_ + 1;
    } else {
        // The first Previous after a forward move drops the shown version and numbers, which came
        // from the boot loader's answer. From step 6 it jumps to 4 before the decrement, so
        // Previous on the Upgrade step lands on step 3.
        if (direction_ == 2) {
            view_.Show_Previous_Version(QString());
            serial_.clear();
            type_number_.clear();
            view_.Show_Serial(QString(), QString());
            direction_ = 1;
            if (step_ == 6) {
                step_ = 4;
            }
        }
        if (step_ > 0) {
            // Backward: 2 goes to 0, skipping 1; step 0 stays 0.
            step_ = step_ - 1 == 1 ? 0 : step_ - 1;
        }
    }
    // Events are pumped before the step is drawn; if the window started closing, nothing is drawn.
    view_.Process_Events();
    if (view_.Closing()) {
        return;
    }
    Show_Step();
}

void UpgradeWizard::Show_Step() {
    view_.Show_Text(Wizard_Step_Text(step_, family_.Name), colour::Black);
    if (step_ == 2) {
        if (!Select_File(state_, *files_, family_.Dialog_Kind)) {
            Close_Upgrader();
            return;
        }
        // The file is scanned here, so a refused file is reported with its line and fault before
        // any step talks to the device.
        const UpgradeFile file = Scan_Upgrade_File(state_.Upgrade_File);
        if (file.Usable()) {
            file_chosen_ = true;
            view_.Show_Upgrade_Version(file.Version_Text);
            view_.Show_Button(WizardButton::Next, true);
            view_.Focus(WizardButton::Next);
        } else {
            // No Next until a file is accepted: Previous goes back to the
            // welcome, whose Next asks for a file again.
            file_chosen_ = false;
            view_.Show_Upgrade_Version(QString());
            view_.Show_Text(file.Message(), colour::Dark_Red);
            view_.Show_Button(WizardButton::Previous, true);
            view_.Show_Button(WizardButton::Next, false);
            view_.Focus(WizardButton::Previous);
        }
    } else if (step_ == 4) {
        view_.Show_Text(Wizard_Step_Text(4, family_.Name), colour::Dark_Blue);
    } else if (step_ <= 0) {
        view_.Show_Button(WizardButton::Previous, true);
        view_.Show_Button(WizardButton::Next, true);
    } else if (step_ >= 6) {
        view_.Show_Button(WizardButton::Previous, step_ == 6);
        view_.Show_Button(WizardButton::Next, false);
    }
    // Every step locks the serial box; Establish unlocks it again when hex files are allowed.
    view_.Lock_Serial(true);
    if (step_ == 5) {
        // Establish may move step_ to 6, which is why the step 6 branch comes after it: the
        // Upgrade caption then shows at once.
        Establish();
        if (view_.Closing()) {
            return;
        }
    }
    if (step_ == 6) {
        view_.Show_Button(WizardButton::Previous, true);
        view_.Show_Button(WizardButton::Next, false);
        view_.Focus(WizardButton::Upgd_Cncl);
        view_.Show_Upgd_Caption(QStringLiteral("Upgrade"));
    } else if (step_ <= 5) {
        view_.Show_Upgd_Caption(QStringLiteral("Cancel"));
    }
}

void UpgradeWizard::Establish() {
    view_.Show_Button(WizardButton::Previous, false);
    view_.Show_Button(WizardButton::Next, false);
    comm_ok_ = false;
    // The boot loader is opened only after a forward move; otherwise comm_ok_ stays false and the
    // not-established text is shown. Both calls can let events flow, so closing is checked after
    // each.
    if (direction_ == 2 && boot_.Boot_Connect(family_letter_)) {
        if (view_.Closing()) {
            return;
        }
        if (const std::optional<BootDeviceInfo> info = boot_.Boot_Query()) {
            if (view_.Closing()) {
                return;
            }
            comm_ok_ = true;
            view_.Show_Previous_Version(info->Installed_Version);
            // After an upgrade left the device in its boot loader, the kept numbers replace the
            // device's own.
            serial_ = keep_numbers_ ? kept_serial_ : info->Serial_Number;
            type_number_ = keep_numbers_ ? kept_type_number_ : info->Type_Number;
            view_.Show_Serial(serial_, type_number_);
            view_.Show_Button(WizardButton::Previous, true);
            view_.Show_Button(WizardButton::Next, true);
            // With hex files allowed, the wizard stays on step 5 so the serial number can be
            // edited, and Next goes on to 6; otherwise it moves straight to step 6.
            if (state_.Allow_Hex_Files) {
                view_.Show_Text(Serial_Change_Text, colour::Dark_Blue);
                view_.Lock_Serial(false);
            } else {
                step_ = 6;
                view_.Show_Text(Wizard_Step_Text(6, family_.Name), colour::Black);
            }
        }
    }
    if (view_.Closing()) {
        return;
    }
    if (!comm_ok_) {
        view_.Show_Text(Comm_Not_Established_Text, colour::Dark_Red);
        view_.Show_Button(WizardButton::Previous, true);
    }
}

void UpgradeWizard::Upgd_Cncl() {
    // A click while Run_Upgrade runs arrives through its event waits; aborted_ makes Is_Aborted
    // true.
    if (running_) {
        // Abort: the upgrade ends after the step under way, with the end record.
        aborted_ = true;
        Show_Upgrade_Message(2);
        view_.Show_Button(WizardButton::Previous, false);
        view_.Show_Button(WizardButton::Next, false);
        return;
    }
    // The Upgrade click turns the caption to Abort before Start_Upgrade, which returns only once
    // the upgrade has ended.
    if (step_ == 6) {
        step_ = 7;
        view_.Show_Text(Wizard_Step_Text(7, family_.Name), colour::Black);
        view_.Focus(WizardButton::Upgd_Cncl);
        view_.Show_Upgd_Caption(QStringLiteral("Abort"));
        view_.Show_Button(WizardButton::Previous, false);
        view_.Show_Button(WizardButton::Next, false);
        upgrade_started_ = true;
        Start_Upgrade();
        return;
    }
    view_.Focus(WizardButton::Upgd_Cncl);
    view_.Show_Upgd_Caption(QStringLiteral("Cancel"));
    Offer_Retry(false);
    // The device is restarted only if an upgrade was started in this opening; a Cancel before that
    // leaves it alone.
    if (upgrade_started_) {
        boot_.Boot_Restart();
    }
    Close_Upgrader();
}

void UpgradeWizard::Start_Upgrade() {
    running_ = true;
    // Cleared so that an abort from an earlier run does not stop this one.
    aborted_ = false;
    UpgradeRequest request;
    request.File = state_.Upgrade_File;
    request.Serial_Number = serial_;
    request.Type_Number = type_number_;
    request.Show_Percent = state_.Allow_Hex_Files;
    // The wizard passes itself as the progress, so Run_Upgrade calls back into Show_Progress,
    // Show_Message, Is_Aborted and Is_Closed.
    const UpgradeResult result = Run_Upgrade(boot_, request, *this);
    running_ = false;
    if (view_.Closing()) {
        return;
    }
    Show_Device_State(result, request);
}

QString UpgradeWizard::Settings_Kept_Text() const {
    // The settings an editor kept before it asked for the upgrade: the user
    // loads them and sets them once the new firmware runs.
    if (state_.Settings_Backup_File.isEmpty()) {
        return QString();
    }
    return QStringLiteral("\r\n     Settings kept in:\r\n     ") + state_.Settings_Backup_File;
}

void UpgradeWizard::Show_Device_State(UpgradeResult result, const UpgradeRequest& request) {
    // Done moves to step 8 with the DONE caption; the next click takes the close branch of
    // Upgd_Cncl, which restarts the device.
    if (result == UpgradeResult::Done) {
        step_ = 8;
        view_.Show_Text(Wizard_Step_Text(8, family_.Name) + Settings_Kept_Text(), colour::Black);
        view_.Focus(WizardButton::Upgd_Cncl);
        view_.Show_Upgd_Caption(QStringLiteral("DONE"));
        view_.Process_Events();
        return;
    }
    // Left_In_Boot_Loader covers Failed and Aborted. The heading follows aborted_, not the result,
    // so an Aborted result from a refused erase or segment record, without a click on Abort, is
    // headed UPGRADE FAILED.
    if (Left_In_Boot_Loader(result)) {
        // The erase went out: the upgrade is the only way back to a
        // working device, with the serial and type number it was to write.
        keep_numbers_ = true;
        kept_serial_ = request.Serial_Number;
        kept_type_number_ = request.Type_Number;
        view_.Show_Text(Left_In_Boot_Loader_Text(family_.Name, aborted_) + Settings_Kept_Text(),
                        colour::Dark_Red);
        Offer_Retry(true);
        view_.Focus(WizardButton::Retry);
    } else if (result == UpgradeResult::Aborted_Before_Erase) {
        view_.Show_Text(Firmware_Kept_Text(family_.Name), colour::Dark_Red);
    }
    // The next click of the one button restarts the device and closes.
    view_.Show_Upgd_Caption(QStringLiteral("Cancel"));
}

// Code 4 gives an empty text, so a refused record clears the message area.
void UpgradeWizard::Show_Upgrade_Message(int code) {
    view_.Show_Text(Upgrade_Message_Text(code), colour::Dark_Red);
    view_.Focus(WizardButton::Upgd_Cncl);
    view_.Show_Upgd_Caption(QStringLiteral("Cancel"));
}

void UpgradeWizard::Close_Upgrader() {
    // A wait still running (an upgrade's) is not cut short: the device may
    // be erasing.
    if (!running_) {
        state_.Delay_Done = true;
    }
    // Forgotten once the window closes, so Settings_Kept_Text names the backup only in this
    // opening.
    state_.Settings_Backup_File.clear();
    view_.Close_Window();
}

void UpgradeWizard::Serial_Left(const QString& text) {
    // Trimmed, so " 1234 " becomes "1234"; this is the serial number the next upgrade request
    // carries.
    serial_ = text.trimmed();
}

void UpgradeWizard::Type_Left(const QString& text) {
    type_number_ = text.trimmed();
}

void UpgradeWizard::Show_Progress(double percent, const QString& label) {
    view_.Show_Progress(percent, label);
}

void UpgradeWizard::Show_Message(UpgradeMessage kind, const QString& text) {
    switch (kind) {
        case UpgradeMessage::File_Missing:
            Show_Upgrade_Message(1);
            break;
        case UpgradeMessage::Record_Refused:
            Show_Upgrade_Message(4);
            break;
        case UpgradeMessage::File_Refused:
            // File_Refused shows the text Run_Upgrade passes in; the other kinds show the fixed
            // message for their code.
            view_.Show_Text(text, colour::Dark_Red);
            view_.Focus(WizardButton::Upgd_Cncl);
            view_.Show_Upgd_Caption(QStringLiteral("Cancel"));
            break;
    }
}
