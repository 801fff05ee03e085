// Set, Defaults, Recall!, the views, the connection status and the simulated
// device, against the emulated Speed Control.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "sc_window_fixture.h"

namespace {

int Byte(const QByteArray& request, int k) {
    return static_cast<std::uint8_t>(request[k]);
}

// Command byte and data bytes sum to a multiple of 256 up to the checksum.
bool Checksum_Good(const QByteArray& request, int checksum_pos) {
    int sum = 0;
    for (int k = 0; k <= checksum_pos; ++k) {
        sum += Byte(request, k);
    }
    return sum % 256 == 0;
}

TEST_F(ScWindowTest, SetWritesTheChangedVelocityPre3) {
    Attach('U', "2.0");
    Use_Pre3_Settings();
    Open();
    Box("txtVM")->setText("15000");
    EXPECT_EQ(Colour("txtVM"), Blue_Text);
    EXPECT_TRUE(Set_Button()->font().bold());
    Find<QRadioButton>("optDCLT_1")->setChecked(true);

    Set_Button()->click();

    const auto writes = Requests(0x80);
    ASSERT_EQ(writes.size(), 1u);
    const QByteArray& w = writes[0];
    ASSERT_EQ(w.size(), 21);
    EXPECT_EQ(Byte(w, 8) * 65536 + Byte(w, 9) * 256 + Byte(w, 10), 15000);
    EXPECT_EQ(Byte(w, 17), 1);  // "No Decel"
    EXPECT_EQ(Byte(w, 18), 0);  // 256 microsteps travel as 0
    EXPECT_TRUE(Checksum_Good(w, 20));
    EXPECT_EQ(device->Settings().VM, 15000u);
    EXPECT_EQ(image.VM, 15000);
    // The re-read shows what the device now holds, unmarked.
    EXPECT_EQ(Text("txtVM"), "15000");
    EXPECT_EQ(Colour("txtVM"), Black_Text);
    EXPECT_FALSE(Set_Button()->font().bold());
    EXPECT_TRUE(window->Masks().Changed_Mask.none());
}

// Firmware without the DCLT byte reports its drive type one byte earlier;
// the microsteps are shown and written like any pre-3 device's.
TEST_F(ScWindowTest, FirmwareWithoutDcltSendsItsMicrostepsInTheStepByte) {
    Attach('U', "1.1");
    Use_Pre3_Settings();
    device->Settings().MSEL = 16;
    Open();
    window->Set_Write_Wait_MSec(0);
    EXPECT_TRUE(Shown("fraMSEL"));
    EXPECT_FALSE(Shown("fraDCLT"));
    EXPECT_EQ(Find<QComboBox>("cboMSEL")->currentText(), "16");
    Box("txtVM")->setText("15000");
    Set_Button()->click();
    const auto writes = Requests(0x80);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(Byte(writes[0], 18), 16);
    EXPECT_EQ(device->Settings().MSEL, 16u);
}

// A unit change is a change of display: nothing turns blue, a Recall in Volts
// marks nothing, and Set writes the counts the device holds.
TEST_F(ScWindowTest, UnitChangesKeepTheCountsSetWrites) {
    Attach('U', "3.1.05");
    SpeedControlSettings& s = device->Settings();
    s.FullScale = 320;
    s.Center = 64;
    s.DB = 47;
    Open();
    window->Set_Write_Wait_MSec(0);
    const char* boxes[] = {"txtG7T_AD_0", "txtG7T_AD_1", "txtG7T_AD_2"};
    const char* volts[] = {"1.562", "0.312", "0.229"};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Find(QStringLiteral("lblUnits_%1").arg(3 + i)), Qt::LeftButton);
        EXPECT_EQ(Text(boxes[i]), volts[i]);
        EXPECT_EQ(Colour(boxes[i]), Black_Text) << boxes[i];
    }
    EXPECT_FALSE(Set_Button()->font().bold());
    window->mnuRecall_Click();
    for (const char* box : boxes) {
        EXPECT_EQ(Colour(box), Black_Text) << box;
    }
    EXPECT_TRUE(window->Masks().Changed_Mask.none());

    Box("txtG7T_VM")->setText("700000");
    Set_Button()->click();
    EXPECT_EQ(s.FullScale, 320u);
    EXPECT_EQ(s.Center, 64u);
    EXPECT_EQ(s.DB, 47u);
    const char* counts[] = {"320", "64", "47"};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Find(QStringLiteral("lblUnits_%1").arg(3 + i)), Qt::LeftButton);
        EXPECT_EQ(Text(boxes[i]), counts[i]);
    }
}

// The analog spinner steps one count at a time in Volts as in counts.
TEST_F(ScWindowTest, AnalogSpinnerStepsFromTheFieldsCount) {
    Attach('U', "3.1.05").Settings().Center = 60;
    Open();
    QTest::mouseClick(Find("lblUnits_4"), Qt::LeftButton);
    const char* steps[] = {"0.298", "0.303", "0.308", "0.312", "0.317", "0.322", "0.327"};
    for (const char* text : steps) {
        Find<UpDown>("udcG7T_AD_1")->Up();
        EXPECT_EQ(Text("txtG7T_AD_1"), text);
    }
    QTest::mouseClick(Find("lblUnits_4"), Qt::LeftButton);
    EXPECT_EQ(Text("txtG7T_AD_1"), "67");
}

// A derived anti-stall ratio that fails its check in the hidden anti-stall
// view does not block a Set that does not write it; where an invalid field
// does block Set, Set's tooltip names it and its view is bold in the menu.
TEST_F(ScWindowTest, SetIsBlockedOnlyByFieldsItWritesAndSaysWhich) {
    Attach('U', "3.1.05").Settings().MSEL = 16;  // 512 lines: the derived ratio is 2
    Open();
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_TRUE(Set_Button()->toolTip().isEmpty());

    window->mView_Click(5);
    EXPECT_EQ(Colour("txtRatio"), Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    EXPECT_EQ(Set_Button()->toolTip(), "Not valid: Ratio");
    EXPECT_TRUE(Action("mView_5")->font().bold());
    EXPECT_FALSE(Action("mView_2")->font().bold());

    window->mView_Click(2);
    Box("txtG7T_HCDT")->setText("70000");
    EXPECT_FALSE(Set_Button()->isEnabled());
    EXPECT_EQ(Set_Button()->toolTip(), "Not valid: HCDT");
    EXPECT_TRUE(Action("mView_2")->font().bold());
    Box("txtG7T_HCDT")->setText("600");
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_FALSE(Action("mView_2")->font().bold());
}

TEST_F(ScWindowTest, SetWritesTheVersion3Image) {
    Attach('U', "3.1.05");
    Open();
    Box("txtG7T_VM")->setText("40000");
    Box("txtG7T_Ratio")->setText("1.500");
    EXPECT_EQ(Colour("txtG7T_VM"), Blue_Text);
    Set_Button()->click();
    const auto writes = Requests(0x80);
    ASSERT_EQ(writes.size(), 1u);
    const QByteArray& w = writes[0];
    ASSERT_EQ(w.size(), 41);
    EXPECT_EQ(Byte(w, 21), 0x40);
    EXPECT_EQ(Byte(w, 22), 0x9C);
    EXPECT_EQ(Byte(w, 23), 0x00);
    EXPECT_EQ(Byte(w, 32), 0xDC);
    EXPECT_EQ(Byte(w, 33), 0x05);
    EXPECT_TRUE(Checksum_Good(w, 36));
    EXPECT_EQ(device->Settings().VM, 40000u);
    EXPECT_EQ(device->Settings().Ratio_x1000, 1500u);
    EXPECT_EQ(Text("txtG7T_VM"), "40000");
    EXPECT_EQ(Colour("txtG7T_VM"), Black_Text);
}

// The PWM and anti-stall views write their own blocks.
TEST_F(ScWindowTest, BlockViewsWriteTheirBlocks) {
    struct Case {
        int View;
        int Command;
        int Data_Bytes;
        const char* Box;
        const char* Text;
    };
    const Case cases[] = {{4, 0xA0, 5, "txtPWM_1", "5B"}, {5, 0x90, 20, "txtMaxStepPer", "2000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        Attach('U', "3.1.05");
        state.Show_PWM_View = true;
        Open();
        window->mView_Click(c.View);
        Box(c.Box)->setText(c.Text);
        Set_Button()->click();
        const auto writes = Requests(c.Command);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].size(), c.Data_Bytes + 1);
        EXPECT_TRUE(Requests(0x80).empty());
        delete window.data();
    }
    EXPECT_EQ(device->Settings().Max_Step_Per, 40u);  // 2000 ns in 50 ns steps
}

TEST_F(ScWindowTest, AntiStallTwiceReadsOnceAndMotionReadsTheImage) {
    Attach('U', "3.1.05");
    Open();
    device->Clear_Transactions();
    window->mView_Click(5);
    window->mView_Click(5);
    EXPECT_EQ(Requests(0x50).size(), 1u);
    EXPECT_TRUE(window->Blocks().Anti_Stall_Block);
    window->mView_Click(2);
    EXPECT_EQ(Requests(0x40).size(), 1u);
    EXPECT_FALSE(window->Blocks().Anti_Stall_Block);
    window->mView_Click(3);
    EXPECT_EQ(Requests(0x40).size(), 1u);  // the full-image views share one read
    EXPECT_EQ(window->SC_View(), 3);
}

TEST_F(ScWindowTest, FactoryOnVersion3MarksAccelerationAndSendsNothing) {
    Attach('U', "3.1.05");
    Open();
    device->Clear_Transactions();
    Find<QPushButton>("cmdSpeedControl_0")->click();
    EXPECT_TRUE(device->Transactions().empty());
    EXPECT_EQ(Text("txtG7T_ACCL"), "256000");
    EXPECT_EQ(Colour("txtG7T_ACCL"), Blue_Text);
    EXPECT_TRUE(SC_Has(window->Masks().Changed_Mask, SC_Field::ACCL));
    EXPECT_TRUE(window->Masks().Invalid_Mask.none());
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_TRUE(Set_Button()->font().bold());
}

TEST_F(ScWindowTest, NoDeviceGivesOneMessageAndDisconnected) {
    Open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Title, "Communications");
    EXPECT_EQ(messages[0].Text,
              "Could not reconnect to Speed Control.\r\nMake sure that the \"Start/Stop Sw.\" "
              "is in\r\n  the Stop position.");
    QLabel* status = Find<QLabel>("lblCommunications");
    EXPECT_EQ(status->text(), "Disconnected");
    EXPECT_EQ(status->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, Red_Text);
    EXPECT_FALSE(state.Connected);
    EXPECT_EQ(Text("txtAccl"), "2000");  // the defaults are shown
}

TEST_F(ScWindowTest, SetWithoutAnAnswerKeepsTheMarks) {
    Attach('U', "3.1.05");
    Open();
    Box("txtG7T_VM")->setText("40000");
    port_io.Attach_Slave(nullptr);
    Set_Button()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Disconnected");
    EXPECT_EQ(Colour("txtG7T_VM"), Blue_Text);
    EXPECT_EQ(image.VM, 768000);
}

TEST_F(ScWindowTest, AnotherTypeLetterShowsTheTypeChange) {
    held.SC_Last_Type_Code = 4;  // 'u' at the last connection
    state.Port_Index = 1;
    Attach('U', "3.1.05");
    Open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Speed Control Type Change");
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
    EXPECT_EQ(held.SC_Last_Type_Code, 2);
}

TEST_F(ScWindowTest, StatusTextNamesThePort) {
    Attach('U', "3.1.05");
    Open();
    const std::pair<int, const char*> cases[] = {
        {0, "Connected - Non-Std LPT"}, {3, "Connected - LPT3"}, {7, "Connected - COMM3"}};
    for (const auto& [port, text] : cases) {
        state.Port_Index = port;
        window->SC_Show_Comm_Status(SC_Comm_Status::Connected);
        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), text);
    }
    window->SC_Show_Comm_Status(SC_Comm_Status::Not_Connected);
    EXPECT_EQ(messages.back().Text, "Port not Connected.");
}

TEST_F(ScWindowTest, SimulatedDeviceRunsSetAndRecallWithoutTraffic) {
    state.Sim_Device = "S";
    state.Firmware_Version_Text = "3.1.05";
    state.Firmware_Version = 3.1f;
    state.Version_Forced = true;
    Open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
    Box("txtG7T_HCDT")->setText("65000");
    Set_Button()->click();
    EXPECT_EQ(image.HCDT, 65000);
    EXPECT_EQ(Text("txtG7T_HCDT"), "65000");
    EXPECT_EQ(Colour("txtG7T_HCDT"), Black_Text);
    window->mnuRecall_Click();
    EXPECT_EQ(Text("txtG7T_HCDT"), "65000");
    EXPECT_TRUE(port_io.Accesses().empty());
}

TEST_F(ScWindowTest, UpgradeSendsTheUnlockRequest) {
    Attach('U', "3.1.05");
    Open();
    device->Clear_Transactions();
    Action("mnuUpgrade")->trigger();
    ASSERT_EQ(device->Transactions().size(), 1u);
    const QByteArray& request = device->Transactions()[0].Request;
    EXPECT_EQ(Byte(request, 0), 0x9A);
    EXPECT_EQ(request.size(), 11);
    // The request goes out once: a later Recall reads the settings again.
    EXPECT_FALSE(window->Blocks().Upgrade_Block);
    device->Clear_Transactions();
    Action("mnuRecall")->trigger();
    ASSERT_FALSE(device->Transactions().empty());
    EXPECT_EQ(Byte(device->Transactions().back().Request, 0), 0x40);
}

// Before the request the held settings are kept in a setup file under
// "backups", which loads back into the editor; then the user is offered the
// upgrade wizard.
TEST_F(ScWindowTest, UpgradeKeepsTheSettingsFirstAndOffersTheWizard) {
    Attach('U', "3.1.05").Settings().VM = 43210;
    device->Settings().User_ID = "Q7";
    Open();
    Action("mnuUpgrade")->trigger();
    ASSERT_FALSE(state.Settings_Backup_File.isEmpty());
    const QFileInfo backup(state.Settings_Backup_File);
    EXPECT_EQ(backup.dir().dirName(), "backups");
    EXPECT_TRUE(backup.fileName().startsWith("SpeedControl_Q7_"))
        << backup.fileName().toStdString();
    EXPECT_TRUE(backup.fileName().endsWith(".osc"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].Text.contains("boot loader"));
    EXPECT_TRUE(window->isVisible()) << "No leaves the editor open";

    Box("txtG7T_VM")->setText("1000");
    state.SC_Setup_File = state.Settings_Backup_File;
    window->Controller().Load_Setup();
    EXPECT_EQ(Text("txtG7T_VM"), "43210");
}

TEST_F(ScWindowTest, AnUnwritableBackupStopsTheUpgradeRequest) {
    Attach('U', "3.1.05");
    Open();
    QFile blocker(QDir(Start_Dir()).filePath("backups"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would be
    blocker.close();
    device->Clear_Transactions();
    Action("mnuUpgrade")->trigger();
    EXPECT_TRUE(device->Transactions().empty()) << "no request sent";
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().Text.startsWith("The settings could not be kept"));
    EXPECT_TRUE(questions.empty());
}

TEST_F(ScWindowTest, DelayTuningStepsTheTenMicrosecondCount) {
    state.Show_Delay_Counts = true;
    Attach('U', "3.1.05");
    Open();
    EXPECT_TRUE(Action("mnuPlusMS")->isVisible());
    // Each step re-reads the device, which calibrates the counts again; the
    // caption shows the count the step made.
    struct Step {
        bool Inc;
        int Ten_Before;
        const char* Caption;
    };
    const Step steps[] = {
        {true, 20, "1  22"}, {true, 20, "2  24"}, {false, 20, "1  22"}, {false, 3, "1  3"}};
    for (const Step& step : steps) {
        state.Ten_uSec_Count = step.Ten_Before;
        state.One_uSec_Count = 2;
        if (step.Inc) {
            window->mnuPlusMS_Click();
        } else {
            window->mnuMinusMS_Click();
        }
        EXPECT_EQ(Action("mnuTime")->text(), step.Caption);
    }
    EXPECT_EQ(Requests(0x40).size(), 1u + 1u + 4u);  // header, image, one per step
}

// Closing during Set's wait hides the window at once and deletes it only
// after the handler returned; the re-read does not run.
TEST_F(ScWindowTest, ClosingDuringTheWaitIsSafe) {
    Attach('U', "3.1.05");
    Open();
    Box("txtG7T_VM")->setText("40000");
    device->Clear_Transactions();
    QTimer::singleShot(50, window.data(), [this] { window->close(); });
    Set_Button()->click();
    EXPECT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Requests(0x80).size(), 1u);
    EXPECT_TRUE(Requests(0x40).empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Whatever reply ends a handler's wait, a window closed meanwhile shows no
// communications message; open, it shows each.
TEST_F(ScWindowTest, AClosingWindowShowsNoCommunicationsMessage) {
    Attach('U', "3.1.05");
    Open();
    const SC_Comm_Status statuses[] = {SC_Comm_Status::Lost, SC_Comm_Status::Not_Connected,
                                       SC_Comm_Status::Type_Changed};
    for (const SC_Comm_Status status : statuses) {
        window->SC_Show_Comm_Status(status);
    }
    ASSERT_EQ(messages.size(), 3u);
    messages.clear();

    Box("txtG7T_VM")->setText("40000");
    bool closed = false;
    QTimer::singleShot(50, window.data(), [&] {
        window->close();
        closed = true;
        for (const SC_Comm_Status status : statuses) {
            window->SC_Show_Comm_Status(status);
        }
    });
    Set_Button()->click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.empty()) << messages.front().Text.toStdString();
}

TEST_F(ScWindowTest, NoSecondTransactionDuringTheWait) {
    Attach('U', "3.1.05");
    Open();
    device->Clear_Transactions();
    QTimer::singleShot(50, window.data(), [this] {
        window->mnuRecall_Click();
        window->mView_Click(5);
    });
    Set_Button()->click();
    // The write and Set's own re-read; nothing from the handlers in between.
    EXPECT_EQ(device->Transactions().size(), 2u);
    EXPECT_EQ(window->SC_View(), 1);
}

}  // namespace
