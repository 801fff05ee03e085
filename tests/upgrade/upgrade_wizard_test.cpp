// The wizard's steps without a window: a recording view against the
// emulated boot loader on a virtual parallel port.
#include "upgrade/upgrade_wizard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/colours.h"
#include "core/shared_state.h"
#include "hex_lines.h"
#include "settings/file_dialog.h"
#include "upgrade/hex_record.h"
#include "upgrade_fixture.h"

namespace {

// Keeps the last value of each view call so a test can assert on what the wizard showed.
// Show_Progress stores Percent and Label before it runs On_Progress, so a hook sees the new
// values. Process_Events does nothing, so the wizard runs start to finish inside each click.
class RecordingWizardView : public WizardView {
  public:
    void Show_Text(const QString& text, std::uint32_t colour) override {
        Text = text;
        Colour = colour;
    }
    void Show_Button(WizardButton button, bool shown) override {
        Shown[static_cast<int>(button)] = shown;
    }
    void Focus(WizardButton button) override { Focused = button; }
    void Show_Upgd_Caption(const QString& caption) override { Caption = caption; }
    void Show_Previous_Version(const QString& version) override { Previous_Version = version; }
    void Show_Upgrade_Version(const QString& version) override { Upgrade_Version = version; }
    void Show_Serial(const QString& serial, const QString& type_number) override {
        Serial = serial;
        Type_Number = type_number;
    }
    void Lock_Serial(bool locked) override { Locked = locked; }
    void Show_Progress(double percent, const QString& label) override {
        Percent = percent;
        Label = label;
        if (On_Progress) {
            On_Progress();
        }
    }
    void Process_Events() override {}
    void Close_Window() override { Closed = true; }
    bool Closing() const override { return Closed; }

    bool Button_Shown(WizardButton button) const { return Shown[static_cast<int>(button)]; }

    QString Text;
    std::uint32_t Colour = 0;
    // Indexed by the WizardButton value cast to int. The pattern here is what a test reads for any
    // button the wizard has not yet shown or hidden.
    bool Shown[4] = {true, false, true, false};
    WizardButton Focused = WizardButton::Next;
    // The upgrade/cancel caption before the wizard sets one. Going back from the upgrade step is
    // expected to restore this same text.
    QString Caption = "Cancel";
    QString Previous_Version;
    QString Upgrade_Version;
    QString Serial;
    QString Type_Number;
    bool Locked = true;
    double Percent = 0;
    QString Label;
    bool Closed = false;
    // Empty by default, in which case Show_Progress only records. A test sets it to click inside
    // an upgrade that is still running.
    std::function<void()> On_Progress;
};

// Answers the file dialog with a path (empty: Cancel) and keeps the request.
class AnsweringDialog : public FileDialogService {
  public:
    // Returned from every Ask call. An empty path means the user pressed Cancel.
    QString Answer;
    FileDialogRequest Asked;
    // Counts the calls, so a test can check that the dialog was asked only once.
    int Asks = 0;
    QString Ask(const FileDialogRequest& request) override {
        Asked = request;
        ++Asks;
        return Answer;
    }
};

class UpgradeWizardTest : public UpgradeLinkTest {
  protected:
    // Points the shared start directory at the fixture's temporary directory, where every test
    // file is written.
    UpgradeWizardTest() { shared.Start_Dir = dir.path(); }

    // The device in its boot loader, the wizard opened for family `letter`.
    void Open(char letter = 'M', bool in_boot_loader = true) {
        // The emulated device must be attached before the wizard is built, because the wizard
        // keeps a reference to *boot. The wizard is then opened for the family letter and
        // activated, as a window would be.
        Attach(letter, in_boot_loader);
        wizard = std::make_unique<UpgradeWizard>(shared, *boot, dialog, view);
        wizard->Open(QChar(letter));
        wizard->Activate();
    }
    // Eight firmware lines saved as QRA1.nrv. Their upgrade version reads as 3.2.06. Writing the
    // same name again replaces the file, which the later tests rely on.
    QString Good_File() { return Write_File(dir.path(), "QRA1.nrv", Join(Firmware_Lines(8))); }
    // Next up to step 6 with the file given.
    void To_Upgrade_Step(const QString& file) {
        dialog.Answer = file;
        // From the welcome screen, four clicks reach step 6: 0→2 asks for the file, 2→3, 3→4, and
        // 4 runs step 5 and lands on 6. The cap ends the loop when the wizard stops earlier, as
        // factory mode does on step 5.
        for (int i = 0; i < 4 && wizard->Step() < 6; ++i) {
            wizard->Next();
        }
    }
    // True if any frame sent to the device was exactly "::e", the frame these tests treat as the
    // erase.
    bool Erase_Sent() const {
        for (const QByteArray& text : Frames()) {
            if (text == "::e") {
                return true;
            }
        }
        return false;
    }

    SharedState shared;
    AnsweringDialog dialog;
    RecordingWizardView view;
    std::unique_ptr<UpgradeWizard> wizard;
};

// Family letters are matched in both cases. U and S open dialog kind 5 for the speed control
// editor. M, H and L open kind 4 as "Motor Interface". Any other letter gives "Unknown" with the
// main window as caller.
TEST(UpgradeWizardTexts, FamiliesAndStepTexts) {
    for (const char letter : {'U', 'u', 'S', 's'}) {
        EXPECT_EQ(Wizard_Family_Of(QChar(letter)).Dialog_Kind, 5);
        EXPECT_EQ(Wizard_Family_Of(QChar(letter)).Caller, CallerKind::Speed_Control_Editor);
    }
    for (const char letter : {'M', 'H', 'L', 'l', 'h'}) {
        EXPECT_EQ(Wizard_Family_Of(QChar(letter)).Name, "Motor Interface");
        EXPECT_EQ(Wizard_Family_Of(QChar(letter)).Dialog_Kind, 4);
    }
    EXPECT_EQ(Wizard_Family_Of(QChar('x')).Name, "Unknown");
    EXPECT_EQ(Wizard_Family_Of(QChar('x')).Caller, CallerKind::Main_Window);
    // What the main window names as last connected: the boot loader for an
    // unknown family.
    EXPECT_EQ(Wizard_Family_Of(QChar('U')).Last_Connected, "Speed Control");
    EXPECT_EQ(Wizard_Family_Of(QChar('L')).Last_Connected, "Motor Interface");
    EXPECT_EQ(Wizard_Family_Of(QChar('x')).Last_Connected, "UPGRADE");
    EXPECT_EQ(Wizard_Step_Text(0, "Speed Control"),
              "Welcome to the:\r\n     Speed Control UPGRADER\r\n     Press NEXT to Continue");
    EXPECT_EQ(Wizard_Step_Text(8, "Motor Interface"),
              "Step 8:\r\n     Reseting Motor Interface\r\n     Then Press DONE");
    EXPECT_EQ(Upgrade_Message_Text(2), "\r\n              ABORTED UPGRADE");
    EXPECT_EQ(Upgrade_Message_Text(4), "");
    EXPECT_EQ(Upgrade_Message_Text(1),
              "\r\n         Could not find Upgrade File\r\n        "
              "Press CANCEL to EXIT Program\"");
}

// Follows the normal path. Welcome, then the file at step 2, then steps 3 and 4, then the Next
// that runs step 5. That step reads the old version 3.1.05 and the serial 998877/G2, then shows
// step 6. The first Upgd_Cncl flashes the firmware and reaches step 8. The second restarts the
// device with "::r" and closes.
TEST_F(UpgradeWizardTest, TheWholePathToANewFirmware) {
    Open('M');
    EXPECT_EQ(view.Text, Wizard_Step_Text(0, "Motor Interface"));
    // Open sets the shared caller from the family, so the 'M' family marks the motor interface
    // editor.
    EXPECT_EQ(shared.Caller_Kind, CallerKind::Motor_Interface_Editor);

    dialog.Answer = Good_File();
    wizard->Next();
    EXPECT_EQ(wizard->Step(), 2);
    EXPECT_EQ(dialog.Asked.Title, "Select QRA Upgrade File");
    EXPECT_EQ(view.Upgrade_Version, "3.2.06");
    wizard->Next();
    EXPECT_EQ(view.Text, Wizard_Step_Text(3, "Motor Interface"));
    wizard->Next();
    EXPECT_EQ(view.Colour, colour::Dark_Blue);
    wizard->Next();  // step 5: the boot loader opened and asked, then step 6
    EXPECT_EQ(wizard->Step(), 6);
    EXPECT_EQ(view.Previous_Version, "3.1.05");
    EXPECT_EQ(view.Serial, "998877");
    EXPECT_EQ(view.Type_Number, "G2");
    EXPECT_EQ(view.Caption, "Upgrade");
    EXPECT_EQ(view.Focused, WizardButton::Upgd_Cncl);
    EXPECT_FALSE(view.Button_Shown(WizardButton::Next));
    EXPECT_TRUE(view.Button_Shown(WizardButton::Previous));

    wizard->Upgd_Cncl();
    EXPECT_EQ(wizard->Step(), 8);
    EXPECT_EQ(view.Caption, "DONE");
    EXPECT_EQ(view.Label, "Done");
    EXPECT_EQ(view.Percent, 100.0);
    EXPECT_FALSE(view.Closed);
    wizard->Upgd_Cncl();  // DONE: the device restarts, the wizard closes
    EXPECT_TRUE(view.Closed);
    EXPECT_EQ(device->Version().Text(), "3.2.06");
    EXPECT_EQ(Frames().back(), "::r");
}

// Previous from step 6 skips back to step 3. It empties the version, serial and type boxes and
// puts back the Cancel caption. Two more clicks go 3→2→0.
TEST_F(UpgradeWizardTest, PreviousFromTheUpgradeStepClearsTheBoxes) {
    Open('U');
    To_Upgrade_Step(Good_File());
    ASSERT_EQ(wizard->Step(), 6);
    wizard->Previous();
    EXPECT_EQ(wizard->Step(), 3);
    EXPECT_EQ(view.Text, Wizard_Step_Text(3, "Speed Control"));
    EXPECT_EQ(view.Previous_Version, "");
    EXPECT_EQ(view.Serial, "");
    EXPECT_EQ(view.Type_Number, "");
    EXPECT_EQ(view.Caption, "Cancel");
    wizard->Previous();
    wizard->Previous();
    EXPECT_EQ(wizard->Step(), 0) << "from 2 back to the welcome";
}

// An empty answer from the file dialog closes the wizard on the first Next, after one question.
TEST_F(UpgradeWizardTest, CancelOnTheFileDialogClosesTheWizard) {
    Open('M');
    dialog.Answer.clear();
    wizard->Next();
    EXPECT_TRUE(view.Closed);
    EXPECT_EQ(dialog.Asks, 1);
}

// A refused file holds the wizard on the file step, however it is reached:
// no Next, Next and a new activation do nothing, and nothing reaches the
// device. Previous goes back to the welcome, where Next asks again.
TEST_F(UpgradeWizardTest, ARefusedFileSendsNothing) {
    std::vector<QByteArray> lines = Firmware_Lines(8);
    lines[4][lines[4].size() - 1] = lines[4].endsWith('0') ? '1' : '0';
    enum Click { Next, Previous };
    // Two ways to reach the file step. Either the first Next from the welcome, or after a good
    // file took the wizard 0→2→3, a Previous back to step 2, which asks for the file again.
    const struct {
        const char* what;
        std::vector<Click> clicks_with_the_good_file;  // before the refused file
        Click to_the_file_step;                        // the click that asks for it
    } cases[] = {
        {"the first file chosen", {}, Next},
        {"after an accepted one", {Next, Next}, Previous},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open('M');
        dialog.Answer = Good_File();
        for (const Click click : c.clicks_with_the_good_file) {
            click == Next ? wizard->Next() : wizard->Previous();
        }
        dialog.Answer = Write_File(dir.path(), "QRA2.nrv", Join(lines));
        c.to_the_file_step == Next ? wizard->Next() : wizard->Previous();
        // A refused file keeps the wizard on step 2. The message is in dark red, the upgrade
        // version is cleared, Next is hidden and Previous is shown.
        ASSERT_EQ(wizard->Step(), 2);
        EXPECT_TRUE(view.Text.contains("line 5")) << view.Text.toStdString();
        EXPECT_EQ(view.Colour, colour::Dark_Red);
        EXPECT_EQ(view.Upgrade_Version, "");
        EXPECT_FALSE(view.Button_Shown(WizardButton::Next));
        EXPECT_TRUE(view.Button_Shown(WizardButton::Previous));

        // Going on anyway: a Next the window let through, the window coming
        // back from the file dialog.
        wizard->Next();
        wizard->Activate();
        wizard->Next();
        wizard->Next();
        EXPECT_EQ(wizard->Step(), 2);
        EXPECT_TRUE(view.Text.contains("line 5")) << view.Text.toStdString();
        EXPECT_FALSE(view.Button_Shown(WizardButton::Next));
        EXPECT_TRUE(device->Transactions().empty()) << "nothing reaches the device";

        // Previous returns to the welcome and brings Next back. A good file then runs the path to
        // step 6, which does talk to the device.
        wizard->Previous();
        EXPECT_EQ(wizard->Step(), 0);
        EXPECT_TRUE(view.Button_Shown(WizardButton::Next));
        To_Upgrade_Step(Good_File());
        EXPECT_EQ(wizard->Step(), 6) << "a good file goes on";
        EXPECT_FALSE(device->Transactions().empty());
    }
}

// A file spoiled after it was accepted: the Upgrade step checks it again and
// never erases.
TEST_F(UpgradeWizardTest, AFileSpoiledAfterItsCheckNeverStartsAnUpgrade) {
    // The file is rewritten under the same name after the wizard accepted it. The Upgrade click
    // reads it again, stops at step 7 with Cancel as caption, and never sends the erase frame.
    Open('M');
    const QString path = Good_File();
    To_Upgrade_Step(path);
    ASSERT_EQ(wizard->Step(), 6);
    std::vector<QByteArray> lines = Firmware_Lines(8);
    lines[4][lines[4].size() - 1] = lines[4].endsWith('0') ? '1' : '0';
    Write_File(dir.path(), QFileInfo(path).fileName(), Join(lines));
    wizard->Upgd_Cncl();
    EXPECT_EQ(wizard->Step(), 7);
    EXPECT_FALSE(Erase_Sent());
    EXPECT_EQ(view.Caption, "Cancel");
    EXPECT_TRUE(view.Text.contains("line 5")) << view.Text.toStdString();
}

TEST_F(UpgradeWizardTest, AbortMidUpgradeSendsTheEndRecord) {
    Open('M');
    // Forty lines, so progress passes 30% while records are still being sent. The hook then clicks
    // Abort in the middle of the run.
    To_Upgrade_Step(Write_File(dir.path(), "QRA3.nrv", Join(Firmware_Lines(40))));
    view.On_Progress = [this] {
        if (view.Percent > 30 && wizard->Upgrade_Running()) {
            wizard->Upgd_Cncl();  // the Abort click while the records go out
        }
    };
    wizard->Upgd_Cncl();
    EXPECT_EQ(wizard->Step(), 7);
    EXPECT_EQ(view.Label, "Aborted");
    EXPECT_EQ(view.Text, Left_In_Boot_Loader_Text("Motor Interface", true));
    EXPECT_TRUE(view.Text.startsWith("  ABORTED UPGRADE")) << view.Text.toStdString();
    EXPECT_EQ(view.Caption, "Cancel");
    // After an abort the last frame is ":00000001FF", the Intel HEX end-of-file record.
    EXPECT_EQ(Frames().back(), ":00000001FF");
    // waits records each pause the fixture saw. The third one from the end must be the 200 ms
    // pause taken before the end record.
    ASSERT_GE(waits.size(), 3u);
    EXPECT_EQ(waits.at(waits.size() - 3), 200) << "200 ms before the end record";
    // Cancel after the abort closes the wizard and sends "::r" to restart the device.
    wizard->Upgd_Cncl();
    EXPECT_TRUE(view.Closed);
    EXPECT_EQ(Frames().back(), "::r");
}

// After an upgrade that stopped, the wizard says what the device holds. Once
// the erase went out the device has no working firmware: the text says it
// waits in its boot loader and Retry is offered, which goes back to opening
// the boot loader with the same file and port, keeps the serial and type
// number the device may have lost with the erase, and upgrades it.
// Before the erase the device keeps its firmware and nothing is offered.
TEST_F(UpgradeWizardTest, AfterAStopTheWizardSaysWhatTheDeviceHolds) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        bool left_in_boot_loader;
        QString text;  // empty: a message that names the file's fault
    };
    const std::vector<QByteArray> lines = Firmware_Lines(8);
    const Case cases[] = {
        {"abort before the erase",
         [this] {
             view.On_Progress = [this] {
                 // Stops on the first report labelled "Upgrading...". This case expects that
                 // report to come before the erase, so the device keeps its firmware.
                 if (wizard->Upgrade_Running() && view.Label == "Upgrading...") {
                     wizard->Upgd_Cncl();
                 }
             };
         },
         false, Firmware_Kept_Text("Motor Interface")},
        {"file damaged after it was chosen",
         [&, this] {
             std::vector<QByteArray> damaged = lines;
             damaged[5] = damaged[5].left(9);
             Write_File(dir.path(), "QRA1.nrv", Join(damaged));
         },
         false, QString()},
        {"upper segment record refused, before the serial number went",
         [this] { line->Text = hex::Upper_Segment_Record; }, true,
         Left_In_Boot_Loader_Text("Motor Interface", false)},
        {"abort among the records",
         [this] {
             view.On_Progress = [this] {
                 if (view.Percent > 30 && wizard->Upgrade_Running()) {
                     wizard->Upgd_Cncl();
                 }
             };
         },
         true, Left_In_Boot_Loader_Text("Motor Interface", true)},
        {"record refused", [&, this] { line->Text = lines[5]; }, true,
         Left_In_Boot_Loader_Text("Motor Interface", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets every recorded value in place. The object keeps its identity, so the new wizard
        // gets the same view.
        view = {};
        Open('M');
        const QString file = Good_File();
        To_Upgrade_Step(file);
        ASSERT_EQ(wizard->Step(), 6);
        c.fault();
        wizard->Upgd_Cncl();
        // Removes the hooks once the stop has happened, so the Retry path and the final Cancel run
        // clean.
        view.On_Progress = {};
        line->Text.clear();
        // Retry is offered, and its button shown, exactly when the erase went out.
        EXPECT_EQ(wizard->Retry_Offered(), c.left_in_boot_loader);
        EXPECT_EQ(view.Button_Shown(WizardButton::Retry), c.left_in_boot_loader);
        EXPECT_EQ(view.Caption, "Cancel");
        EXPECT_EQ(view.Colour, colour::Dark_Red);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(view.Text.contains("line 6")) << view.Text.toStdString();
        } else {
            EXPECT_EQ(view.Text, c.text);
        }
        if (c.left_in_boot_loader) {
            EXPECT_TRUE(view.Text.contains("no working firmware"));
            EXPECT_TRUE(view.Text.contains("waits in its boot loader"));
            EXPECT_EQ(view.Focused, WizardButton::Retry);
            // A window that becomes active again offers no Next beside Retry.
            wizard->Activate();
            EXPECT_FALSE(view.Button_Shown(WizardButton::Next));
            EXPECT_TRUE(view.Button_Shown(WizardButton::Retry));

            // Writes the good lines back under the same name, because Retry reads the same file
            // again.
            Write_File(dir.path(), "QRA1.nrv", Join(lines));
            // Retry goes back through opening the boot loader, with the same file, port index 1
            // and a progress bar at 0. The serial 998877 and type G2 are still shown, even though
            // the erase may have cleared them on the device. The Upgrade click then finishes at
            // step 8.
            wizard->Retry();
            EXPECT_FALSE(view.Button_Shown(WizardButton::Retry));
            EXPECT_FALSE(wizard->Retry_Offered());
            ASSERT_EQ(wizard->Step(), 6) << view.Text.toStdString();
            EXPECT_EQ(view.Caption, "Upgrade");
            EXPECT_EQ(shared.Upgrade_File, file);
            EXPECT_EQ(view.Upgrade_Version, "3.2.06");
            EXPECT_EQ(state.Port_Index, 1);
            EXPECT_EQ(view.Serial, "998877");
            EXPECT_EQ(view.Type_Number, "G2");
            EXPECT_EQ(view.Percent, 0);
            wizard->Upgd_Cncl();
            EXPECT_EQ(wizard->Step(), 8);
            EXPECT_EQ(view.Label, "Done");
            EXPECT_EQ(view.Caption, "DONE");
        }
        // The last Upgd_Cncl closes the wizard and leaves the device running firmware. That is
        // 3.2.06 after a finished retry, or the untouched 3.1.05 when no erase went out. Both keep
        // the serial text "998877       G2".
        wizard->Upgd_Cncl();
        EXPECT_TRUE(view.Closed);
        EXPECT_FALSE(device->In_Boot_Loader()) << "the device runs a firmware";
        EXPECT_EQ(device->Version().Text(), c.left_in_boot_loader ? "3.2.06" : "3.1.05");
        EXPECT_EQ(device->Boot_Loader().Serial_Text(), "998877       G2");
    }
}

TEST_F(UpgradeWizardTest, NoAnswerIsCommNotEstablished) {
    Open('M');
    dialog.Answer = Good_File();
    // Three clicks reach step 4. The next Next runs step 5.
    wizard->Next();
    wizard->Next();
    wizard->Next();
    // Detaches the emulated slave and zeroes both the LPT1 address and the base in state, so step
    // 5 gets no answer from any port.
    port_io.Attach_Slave(nullptr);
    port_io.Set_LPT_Address(1, 0);
    state.LPT_Base = 0;
    wizard->Next();
    // With no answer the wizard stays on step 5. It shows the comm-not-established text in dark
    // red, offers Previous and hides Next.
    EXPECT_EQ(wizard->Step(), 5);
    EXPECT_EQ(view.Text, Comm_Not_Established_Text);
    EXPECT_EQ(view.Colour, colour::Dark_Red);
    EXPECT_TRUE(view.Button_Shown(WizardButton::Previous));
    EXPECT_FALSE(view.Button_Shown(WizardButton::Next));
}

TEST_F(UpgradeWizardTest, FactoryModeStaysOnStep5AndWritesTheTypedSerial) {
    // With Allow_Hex_Files set, step 5 does not move on by itself. It shows Serial_Change_Text and
    // unlocks the serial box, and To_Upgrade_Step's click cap ends the loop there.
    shared.Allow_Hex_Files = true;
    Open('L');
    To_Upgrade_Step(Good_File());
    EXPECT_EQ(wizard->Step(), 5);
    EXPECT_EQ(view.Text, Serial_Change_Text);
    EXPECT_EQ(view.Colour, colour::Dark_Blue);
    EXPECT_FALSE(view.Locked);
    // The serial is given with spaces around it. The record check below only passes if the written
    // data starts with "4455", so the padding must be removed first.
    wizard->Serial_Left("  4455  ");
    wizard->Type_Left("B7");
    // Next from step 5 locks the serial box again and moves to step 6.
    wizard->Next();
    ASSERT_EQ(wizard->Step(), 6);
    EXPECT_TRUE(view.Locked);
    wizard->Upgd_Cncl();
    EXPECT_EQ(wizard->Step(), 8);
    // In this mode the label only has to start with "Done".
    EXPECT_TRUE(view.Label.startsWith("Done")) << view.Label.toStdString();
    bool serial_record = false;
    for (const QByteArray& text : Frames()) {
        // A ":0FFFE000" record holds 15 data bytes at address FFE0. Its data begins after the
        // nine-character header, and the next 30 hex digits decode to those bytes.
        serial_record = serial_record || (text.startsWith(":0FFFE000") &&
                                          QByteArray::fromHex(text.mid(9, 30)).startsWith("4455"));
    }
    EXPECT_TRUE(serial_record);
}

TEST_F(UpgradeWizardTest, FromNormalFirmwareThroughTheUnlock) {
    // The device starts in its normal firmware, so reaching step 6 must pass through the unlock.
    // The fixture's Count_Of for 0x8A must come to exactly one on this path.
    Open('M', false);
    To_Upgrade_Step(Good_File());
    ASSERT_EQ(wizard->Step(), 6);
    EXPECT_EQ(Count_Of(0x8A), 1);
}

}  // namespace
