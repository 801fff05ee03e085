// The upgrade wizard window against the emulated boot loader on a virtual
// parallel port, opened through the device-window factory as the main window
// opens it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "../../upgrade/hex_lines.h"
#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "settings/file_dialog.h"
#include "speed_control/sc_image.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"
#include "windows/common/device_window_factory.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/open_speed_control.h"
#include "windows/upgrade/frm_upgrade.h"
#include "windows/upgrade/open_upgrade.h"

namespace {

// Every Ask returns Answer, whatever was asked. It is empty until a test sets it.
class AnsweringDialog : public FileDialogService {
  public:
    QString Answer;
    QString Ask(const FileDialogRequest&) override { return Answer; }
};

class UpgradeWindowTest : public ::testing::Test {
  protected:
    // LPT1 has the same base in state and in port_io, so the link reaches the attached model. The
    // identity shares the hardware ini's unlock code and access text, and the device starts in its
    // boot loader. A copy is kept in identity so a test can build the device again.
    UpgradeWindowTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        state.Start_Dir = dir.path();
        state.Show_SC_Defaults_Notice = false;
        port_io.Set_LPT_Address(1, 0x378);
        hardware.Unlock_Code = QStringLiteral("4871203");
        hardware.Access_Text = QStringLiteral("KVLBOOT");
        DeviceIdentity id;
        id.Letter = 'U';
        id.Version = *FirmwareVersion::From_Text("3.1.05");
        id.Unlock_Code = hardware.Unlock_Code;
        id.Access_Text = hardware.Access_Text;
        id.Serial = "1234";
        id.Type_Number = "A1";
        id.Start_In_Boot_Loader = true;
        identity = id;
        device = std::make_unique<SpeedControlModel>(id);
        port_io.Attach_Slave(device.get());
        // The real editor is kept in editor so tests can find it. It is given the factory so its
        // Upgrade! can open the wizard.
        factory.Register(DeviceKind::Speed_Control, [this](const DeviceWindowContext& c) {
            editor = qobject_cast<frmSpeedControl*>(
                Open_Speed_Control_Window(c, sc_image, sc_held, hardware.Unlock_Code, &factory));
            return editor.data();
        });
        factory.Register(DeviceKind::Boot_Loader, [this](const DeviceWindowContext& c) {
            auto* opened = Open_Upgrade_Window(c, hardware, factory);
            return opened;
        });
    }
    // Deleting through QPointers does nothing for windows already gone, and processEvents runs any
    // pending deferred deletes. The slave is detached because device is destroyed before port_io,
    // in reverse member order.
    ~UpgradeWindowTest() override {
        delete wizard.data();
        delete editor.data();
        QApplication::processEvents();
        port_io.Attach_Slave(nullptr);
    }

    // The tests below expect this file to read as version 3.2.06.
    QString Firmware_File() { return Write_File(dir.path(), "QRB1.nrv", Join(Firmware_Lines(8))); }

    // The wizard is opened through the factory with the same kind of context the main window
    // passes. Its file choice is then answered by dialog.Answer.
    void Open_Wizard() {
        wizard = qobject_cast<frmUpgrade*>(
            factory.Open_Device_Window({&main_window, state, link, '$', 'U'}));
        ASSERT_FALSE(wizard.isNull());
        wizard->Set_File_Dialog(&dialog);
    }
    QPushButton* Button(const char* name) { return wizard->findChild<QPushButton*>(name); }
    QString Message() { return wizard->findChild<QTextEdit*>("txtUpgdMsg")->toPlainText(); }

    QTemporaryDir dir;
    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    HardwareIni hardware;
    DeviceIdentity identity;
    std::unique_ptr<SpeedControlModel> device;
    DeviceWindowFactory factory;
    QWidget main_window;
    SC_Image sc_image;
    SC_Held sc_held;
    AnsweringDialog dialog;
    QPointer<frmUpgrade> wizard;
    QPointer<frmSpeedControl> editor;
};

TEST_F(UpgradeWindowTest, DesignOfTheWindow) {
    Open_Wizard();
    EXPECT_EQ(wizard->windowTitle(), "CORVEX SPI Upgrader");
    EXPECT_EQ(Message(),
              "Welcome to the:\n     Speed Control UPGRADER\n     Press NEXT to Continue");
    EXPECT_EQ(wizard->findChild<QLabel*>("Label2_0")->text(), "Previous Version:");
    EXPECT_TRUE(wizard->findChild<QLabel*>("Label2_0")->font().bold());
    EXPECT_TRUE(wizard->findChild<QLabel*>("Label2_3")->isHidden());
    EXPECT_FALSE(wizard->findChild<QLineEdit*>("txtConfig")->isHidden());
    EXPECT_TRUE(wizard->findChild<QLineEdit*>("txtSer_Num")->isReadOnly());
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtSer_Num")->maxLength(), 10);
    EXPECT_EQ(Button("Upgd_Cncl")->text(), "Cancel");
    EXPECT_TRUE(Button("Nxt_Prev_1")->isHidden());
    EXPECT_NE(wizard->findChild<QProgressBar*>("Progress"), nullptr);
    EXPECT_NE(wizard->findChild<QLabel*>("lblPrgsMsg"), nullptr);

    // Every box is named after its label, for a screen reader.
    std::vector<QWidget*> boxes;
    // Every line edit and text edit is collected. There must be exactly five, each with a
    // non-empty accessible name, and then each name is checked.
    for (QLineEdit* box : wizard->findChildren<QLineEdit*>()) {
        boxes.push_back(box);
    }
    for (QTextEdit* box : wizard->findChildren<QTextEdit*>()) {
        boxes.push_back(box);
    }
    EXPECT_EQ(boxes.size(), 5u);
    for (const QWidget* box : boxes) {
        EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
    }
    const struct {
        const char* box;
        const char* name;
    } names[] = {{"txtVersion_0", "Previous Version"},
                 {"txtVersion_1", "Upgrade Version"},
                 {"txtSer_Num", "Serial Number"},
                 {"txtConfig", "Type Number"},
                 {"txtUpgdMsg", "Messages"}};
    for (const auto& n : names) {
        EXPECT_EQ(wizard->findChild<QWidget*>(n.box)->accessibleName(), n.name) << n.box;
    }
}

// A refused file: Next is gone and takes no click, nothing reaches the
// device; Previous leads back to a new choice.
TEST_F(UpgradeWindowTest, ARefusedFileSendsNothing) {
    Open_Wizard();
    std::vector<QByteArray> lines = Firmware_Lines(8);
    // The last line is dropped, so the file is refused. The message must give the number of the
    // last line left.
    lines.pop_back();  // no end record
    dialog.Answer = Write_File(dir.path(), "QRB3.nrv", Join(lines));
    Button("Nxt_Prev_0")->click();
    ASSERT_EQ(wizard->Wizard().Step(), 2);
    EXPECT_TRUE(Message().contains(QStringLiteral("line %1").arg(lines.size())))
        << Message().toStdString();
    EXPECT_TRUE(Button("Nxt_Prev_0")->isHidden());
    EXPECT_FALSE(Button("Nxt_Prev_0")->isEnabled());
    // Four more clicks on the hidden, disabled Next must leave the step at 2 and send nothing to
    // the device.
    for (int i = 0; i < 4; ++i) {
        Button("Nxt_Prev_0")->click();
    }
    EXPECT_EQ(wizard->Wizard().Step(), 2);
    EXPECT_TRUE(device->Transactions().empty());

    ASSERT_FALSE(Button("Nxt_Prev_1")->isHidden());
    // Previous leads back to step 0. A good file then brings Next back, enabled, and shows its
    // version.
    Button("Nxt_Prev_1")->click();
    EXPECT_EQ(wizard->Wizard().Step(), 0);
    dialog.Answer = Firmware_File();
    Button("Nxt_Prev_0")->click();
    EXPECT_FALSE(Button("Nxt_Prev_0")->isHidden());
    EXPECT_TRUE(Button("Nxt_Prev_0")->isEnabled());
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtVersion_1")->text(), "3.2.06");
}

// Next through every step, Upgrade, DONE: the device restarts with the new
// firmware and the Speed Control editor opens and reads it.
TEST_F(UpgradeWindowTest, UpgradeThenTheFamilysEditorReadsTheNewFirmware) {
    Open_Wizard();
    dialog.Answer = Firmware_File();
    // Four Next clicks take the wizard from the welcome to step 6. Its fields must then show what
    // the device and the file reported.
    for (int i = 0; i < 4; ++i) {
        Button("Nxt_Prev_0")->click();
    }
    ASSERT_EQ(wizard->Wizard().Step(), 6) << Message().toStdString();
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtVersion_0")->text(), "3.1.05");
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtVersion_1")->text(), "3.2.06");
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtSer_Num")->text(), "1234");
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtConfig")->text(), "A1");
    EXPECT_EQ(Button("Upgd_Cncl")->text(), "Upgrade");
    // The whole upgrade is expected to run before click returns, since DONE and full progress are
    // checked straight after.
    Button("Upgd_Cncl")->click();
    EXPECT_EQ(Button("Upgd_Cncl")->text(), "DONE");
    EXPECT_EQ(wizard->findChild<QLabel*>("lblPrgsMsg")->text(), "Done");
    EXPECT_EQ(wizard->findChild<QProgressBar*>("Progress")->value(), 1000);
    // DONE closes the wizard and opens the family's editor through the factory. That editor is
    // expected to read 3.2.06 from the restarted device.
    Button("Upgd_Cncl")->click();
    EXPECT_FALSE(wizard->isVisible());
    ASSERT_FALSE(editor.isNull()) << "the Speed Control editor opens";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(state.Firmware_Version_Text, "3.2.06");
    EXPECT_FALSE(main_window.isVisible());
}

// Upgrade! in the editor, answered Yes: the settings are kept, the editor
// closes and the wizard opens for the Speed Control on the same port.
TEST_F(UpgradeWindowTest, UpgradeFromTheEditorHandsOverToTheWizard) {
    identity.Start_In_Boot_Loader = false;
    // The slave is detached before the old model is replaced, so port_io never points at a
    // destroyed device.
    port_io.Attach_Slave(nullptr);
    device = std::make_unique<SpeedControlModel>(identity);
    port_io.Attach_Slave(device.get());
    editor = qobject_cast<frmSpeedControl*>(
        factory.Open_Device_Window({&main_window, state, link, 'U'}));
    ASSERT_FALSE(editor.isNull());
    int questions = 0;
    // Questions are counted, and each one is answered Yes.
    editor->Dialog_Hooks().Question = [&questions](const QString&, const QString&) {
        ++questions;
        return true;
    };
    editor->findChild<QAction*>("mnuUpgrade")->trigger();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(QFile::exists(state.Settings_Backup_File));
    frmUpgrade* opened = nullptr;
    // The wizard is not returned to the test, so it is found among the visible top-level widgets
    // by object name. It is kept in wizard so the destructor deletes it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "frmUpgrade" && top->isVisible()) {
            opened = qobject_cast<frmUpgrade*>(top);
        }
    }
    ASSERT_NE(opened, nullptr);
    wizard = opened;
    EXPECT_TRUE(Message().contains("Speed Control UPGRADER"));
    EXPECT_FALSE(main_window.isVisible());
}

// The wizard closed while the upgrade runs: the upgrade ends with its end
// record, and only then does the family's editor open.
TEST_F(UpgradeWindowTest, ClosingDuringTheUpgradeHandsOverAfterItEnded) {
    // The editor here only notes when it is asked for: the device is left in
    // its boot loader and a real editor would find no Speed Control.
    bool link_busy_at_hand_over = true;
    QWidget stand_in;
    // Registered again for Speed_Control, and the test expects this entry to be the one used. It
    // records whether the link was still busy when the editor was asked for.
    factory.Register(DeviceKind::Speed_Control, [&](const DeviceWindowContext&) {
        link_busy_at_hand_over = link.Busy();
        return &stand_in;
    });
    Open_Wizard();
    // Sixty lines make the upgrade long enough for the poll to see progress above 200 before it
    // ends.
    dialog.Answer = Write_File(dir.path(), "QRB2.nrv", Join(Firmware_Lines(60)));
    for (int i = 0; i < 4; ++i) {
        Button("Nxt_Prev_0")->click();
    }
    ASSERT_EQ(wizard->Wizard().Step(), 6);
    bool handed_over_during_upgrade = true;
    QProgressBar* bar = wizard->findChild<QProgressBar*>("Progress");
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (bar->value() > 200 && wizard->isVisible()) {
            wizard->close();
            handed_over_during_upgrade = stand_in.isVisible();
        }
    });
    poll.start();
    Button("Upgd_Cncl")->click();
    poll.stop();
    EXPECT_FALSE(handed_over_during_upgrade);
    EXPECT_TRUE(stand_in.isVisible()) << "the editor opens once the upgrade has ended";
    EXPECT_FALSE(link_busy_at_hand_over);
    bool end_record = false;
    // The upgrade counts as ended only when a request held the hex end-of-file record.
    for (const Transaction& t : device->Transactions()) {
        end_record = end_record || t.Request.contains(":00000001FF");
    }
    EXPECT_TRUE(end_record);
}

// The erase frame goes out but its answer is spoiled: the device may be
// erased and waits in its boot loader. The wizard says so and offers Retry,
// which opens the boot loader again on the same port with the same file.
TEST_F(UpgradeWindowTest, RetryAfterAStopGoesBackToTheConnectStep) {
    Open_Wizard();
    const QString file = Firmware_File();
    dialog.Answer = file;
    for (int i = 0; i < 4; ++i) {
        Button("Nxt_Prev_0")->click();
    }
    ASSERT_EQ(wizard->Wizard().Step(), 6);
    QPushButton* retry = Button("cmdRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), "Retry");
    EXPECT_TRUE(retry->isHidden());
    // The number of the first transaction after the four Next clicks: with 12 already made, frame
    // 13 is spoiled.
    const std::int64_t erase_frame = static_cast<std::int64_t>(device->Transactions().size()) + 1;
    // The answer to that frame is spoiled once, at position 1, with an 'x'.
    device->Spoil_Once({.Transaction_Number = erase_frame, .Position = 1, .Value = 'x'});
    Button("Upgd_Cncl")->click();

    EXPECT_TRUE(Message().contains("has no working firmware")) << Message().toStdString();
    EXPECT_TRUE(Message().contains("waits in its boot loader")) << Message().toStdString();
    EXPECT_TRUE(Message().contains("RETRY")) << Message().toStdString();
    EXPECT_FALSE(retry->isHidden());
    // Retry must take Next's exact place while Next is hidden.
    EXPECT_EQ(retry->geometry(), Button("Nxt_Prev_0")->geometry()) << "where Next stands";
    EXPECT_EQ(Button("Upgd_Cncl")->text(), "Cancel");
    EXPECT_TRUE(Button("Nxt_Prev_0")->isHidden());
    EXPECT_TRUE(device->In_Boot_Loader());

    // The port is noted before Retry, which must reopen the boot loader on the same port and base.
    const int port_index = state.Port_Index;
    const std::uint16_t port_base = state.LPT_Base;
    retry->click();
    EXPECT_EQ(wizard->Wizard().Step(), 6) << Message().toStdString();
    EXPECT_TRUE(retry->isHidden());
    EXPECT_EQ(Button("Upgd_Cncl")->text(), "Upgrade");
    // The same file is kept, and the fields are filled again as on the first pass.
    EXPECT_EQ(state.Upgrade_File, file);
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtVersion_1")->text(), "3.2.06");
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtSer_Num")->text(), "1234");
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtConfig")->text(), "A1");
    EXPECT_EQ(state.Port_Index, port_index);
    EXPECT_EQ(state.LPT_Base, port_base);
    EXPECT_EQ(Message(), "Step 6:\n     Press UPGRADE Button to Start");
}

}  // namespace

namespace {

// Pictures of the wizard for looking at it: run with
// --gtest_also_run_disabled_tests; they go to $UPGRADE_PICTURE_DIR (or /tmp/upgwin).
TEST_F(UpgradeWindowTest, DISABLED_WritePictures) {
    // Same rule as the editor pictures: $UPGRADE_PICTURE_DIR when set and not empty, otherwise
    // /tmp/upgwin, created with its parents.
    const QString out = qEnvironmentVariableIsEmpty("UPGRADE_PICTURE_DIR")
                            ? QStringLiteral("/tmp/upgwin")
                            : qEnvironmentVariable("UPGRADE_PICTURE_DIR");
    QDir().mkpath(out);
    // Set before Open_Wizard so the wizard opens with hex files allowed.
    state.Allow_Hex_Files = true;
    Open_Wizard();
    QApplication::processEvents();
    EXPECT_TRUE(wizard->grab().save(out + "/welcome.png"));
    dialog.Answer = Firmware_File();
    for (int i = 0; i < 4; ++i) {
        Button("Nxt_Prev_0")->click();
    }
    EXPECT_TRUE(wizard->grab().save(out + "/establishing.png"));
    Button("Nxt_Prev_0")->click();
    bool taken = false;
    QTimer poll;
    poll.setInterval(5);
    // Takes one picture while progress is between 400 and 1000. taken becomes true only when the
    // save succeeds, so a failed save is tried again on the next tick.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* bar = wizard->findChild<QProgressBar*>("Progress");
        if (!taken && bar->value() > 400 && bar->value() < 1000) {
            taken = wizard->grab().save(out + "/upgrading.png");
        }
    });
    poll.start();
    Button("Upgd_Cncl")->click();
    poll.stop();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(wizard->grab().save(out + "/done.png"));
}

}  // namespace
