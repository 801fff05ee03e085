// The upgrade against the emulated boot loader on a virtual parallel port:
// what is sent, in which order, with which waits, what the caller is shown,
// and that a bad file sends nothing.
#include "upgrade/run_upgrade.h"

#include <algorithm>
#include <functional>

#include "hex_lines.h"
#include "upgrade/hex_record.h"
#include "upgrade/upgrade_file.h"
#include "upgrade_fixture.h"

namespace {

class RunUpgradeTest : public UpgradeLinkTest {
  protected:
    // A device in its boot loader, opened, and a firmware file.
    DeviceModel& Ready(char letter = 'U', bool in_boot_loader = true) {
        DeviceModel& model = Attach(letter, in_boot_loader);
        EXPECT_TRUE(boot->Boot_Connect(QChar(letter)));
        model.Clear_Transactions();
        waits.clear();
        return model;
    }
    UpgradeResult Run(const std::vector<QByteArray>& lines) {
        request.File = Write_File(dir.path(), "QRB.nrv", Join(lines));
        return Run_Upgrade(*boot, request, progress);
    }

    UpgradeRequest request{QString(), QStringLiteral("1234"), QStringLiteral("A1")};
    RecordingProgress progress;
};

}  // namespace

TEST_F(RunUpgradeTest, ACompleteUpgradeProgramsTheFileAndRestartsIntoIt) {
    DeviceModel& model = Ready();
    const std::vector<QByteArray> lines = Firmware_Lines(4);
    EXPECT_EQ(Run(lines), UpgradeResult::Done);

    // The erase, the three fixed records, then the file's lines as they are:
    // not the record below 0x4000, not the end record.
    const std::vector<QByteArray> expected = {"::e",
                                              ":020000021000EC",
                                              ":0FFFE000313233342020202020202020204131B6",
                                              ":020000020000FC",
                                              lines[0],
                                              lines[2],
                                              lines[3],
                                              lines[4],
                                              lines[5],
                                              lines[6],
                                              lines[7]};
    EXPECT_EQ(Frames(), expected);
    // Each frame answered by a read of its own length.
    const auto& t = model.Transactions();
    ASSERT_EQ(t.size(), 2 * expected.size());
    for (std::size_t k = 0; k < t.size(); k += 2) {
        EXPECT_EQ(t[k + 1].Request,
                  QByteArray(1, 0x40) + QByteArray(t[k].Request.size() - 1, '\xFF'));
    }
    std::vector<int> expected_waits = {10000, 7};
    expected_waits.insert(expected_waits.end(), 2 * (expected.size() - 1), 7);
    EXPECT_EQ(waits, expected_waits);

    EXPECT_EQ(progress.Progress.front().Label, "Upgrading...");
    EXPECT_EQ(progress.Last_Label(), "Done");
    EXPECT_EQ(progress.Progress.back().Percent, 100);
    EXPECT_TRUE(progress.Messages.empty());
    EXPECT_EQ(model.Boot_Loader().Serial_Text(), "1234         A1");
    EXPECT_EQ(model.Boot_Loader().Memory_At(0x4000 + 3 * 16 + 15), (0x4000 + 3 * 16 + 15) & 0xFF);

    boot->Boot_Restart();
    EXPECT_FALSE(model.In_Boot_Loader());
    EXPECT_EQ(model.Version().Text(), Scan_Upgrade_File(request.File).Version_Text);
    EXPECT_EQ(model.Version().Text(), "3.2.06");
}

// The boot loader's own data counts in the total but is never sent, so the
// progress ends below 100 before the bar is set to 100.
TEST_F(RunUpgradeTest, ProgressPerDataRecordAndBelowFullWithBootLoaderData) {
    Ready();
    request.Show_Percent = true;
    EXPECT_EQ(Run(Firmware_Lines(4)), UpgradeResult::Done);
    // Total 82: 16 below 0x4000, 4 x 16, the version's 2.
    std::vector<QString> labels;
    for (const RecordingProgress::Shown& shown : progress.Progress) {
        labels.push_back(shown.Label);
    }
    const std::vector<QString> expected = {"Upgrading...",
                                           "Upgrading... 20%",
                                           "Upgrading... 39%",
                                           "Upgrading... 59%",
                                           "Upgrading... 78%",
                                           "Upgrading... 80%",
                                           "Done",
                                           "Done"};
    EXPECT_EQ(labels, expected);
    EXPECT_DOUBLE_EQ(progress.Progress[5].Percent, 100.0 * 66 / 82);
    EXPECT_EQ(progress.Progress.back().Percent, 100);
}

TEST_F(RunUpgradeTest, ARecordRefusedByTheDeviceFails) {
    for (bool percent : {false, true}) {
        DeviceModel& model = Ready();
        const std::vector<QByteArray> lines = Firmware_Lines(4);
        line->Text = lines[3];
        request.Show_Percent = percent;
        progress = {};
        EXPECT_EQ(Run(lines), UpgradeResult::Failed);
        EXPECT_EQ(Frames().back(), lines[3]);
        EXPECT_EQ(model.Transactions().back().Request[0], 0x40);
        EXPECT_EQ(progress.Last_Label(), percent ? "Upgrading... 39% - Failed" : "Failed");
        EXPECT_EQ(progress.Progress.back().Percent, 100);
        ASSERT_EQ(progress.Messages.size(), 1u);
        EXPECT_EQ(progress.Messages[0].first, UpgradeMessage::Record_Refused);
        EXPECT_EQ(progress.Messages[0].second, "");
    }
}

TEST_F(RunUpgradeTest, AbortInTheMiddleSendsTheEndRecordAfter200Ms) {
    Ready();
    const std::vector<QByteArray> lines = Firmware_Lines(8);
    progress.On_Progress = [&](const RecordingProgress::Shown&) {
        progress.Aborted = progress.Progress.size() == 4;  // the third data record
    };
    EXPECT_EQ(Run(lines), UpgradeResult::Aborted);
    const std::vector<QByteArray> frames = Frames();
    EXPECT_EQ(frames[frames.size() - 2], lines[4]);  // the record in hand is finished
    EXPECT_EQ(frames.back(), ":00000001FF");
    EXPECT_EQ(std::vector<int>(waits.end() - 3, waits.end()), std::vector<int>({200, 7, 7}));
    EXPECT_EQ(progress.Last_Label(), "Aborted");
    EXPECT_EQ(progress.Progress.back().Percent, 100);
}

// Before the first segment record: the erase runs its time, then only the
// end record follows; a caller that went away is not called again.
TEST_F(RunUpgradeTest, AbortOrCloseDuringTheErase) {
    for (bool close : {false, true}) {
        Ready();
        progress = {};
        On_Wait = [&](int ms) {
            if (ms == BootLoaderLink::Erase_Wait) {
                (close ? progress.Closed : progress.Aborted) = true;
            }
        };
        EXPECT_EQ(Run(Firmware_Lines(4)), UpgradeResult::Aborted) << close;
        EXPECT_EQ(Frames(), std::vector<QByteArray>({"::e", ":00000001FF"})) << close;
        EXPECT_EQ(waits, std::vector<int>({10000, 200, 7, 7})) << close;
        EXPECT_EQ(progress.Calls_After_Closing, 0) << close;
        EXPECT_EQ(progress.Last_Label(), close ? "Upgrading..." : "Aborted") << close;
    }
}

TEST_F(RunUpgradeTest, AnAbortBeforeTheEraseSendsNothing) {
    Ready();
    progress.Aborted = true;
    EXPECT_EQ(Run(Firmware_Lines(4)), UpgradeResult::Aborted_Before_Erase);
    EXPECT_EQ(progress.Last_Label(), "Aborted");
    EXPECT_TRUE(device->Transactions().empty());
}

// Whether the device is left without a working firmware, waiting in its boot
// loader, is told by the result: so as soon as the erase frame went out and
// not every record was programmed (an erase refused may have begun: the
// program cannot tell, though the emulated boot loader refuses before it
// erases). The last label of every run that did not end with "Done" reads as
// stopped, whatever the progress says.
TEST_F(RunUpgradeTest, TheResultTellsWhetherTheDeviceWaitsInItsBootLoader) {
    struct Case {
        const char* what;
        bool open;                 // the boot loader was opened
        bool percent;              // factory mode's labels
        std::function<void()> on;  // the fault, before the run
        UpgradeResult result;
        bool left_in_boot_loader;
        bool erased = left_in_boot_loader;  // the emulated device stays in its boot loader
    };
    const std::vector<QByteArray> lines = Firmware_Lines(6);
    const Case cases[] = {
        {"done", true, false, [] {}, UpgradeResult::Done, false},
        {"abort before the erase", true, false, [this] { progress.Aborted = true; },
         UpgradeResult::Aborted_Before_Erase, false},
        {"file gone before the run", true, false,
         [this] { request.File = dir.filePath("absent.nrv"); }, UpgradeResult::Not_Started, false},
        {"abort during the erase", true, false,
         [this] {
             On_Wait = [this](int ms) {
                 progress.Aborted = progress.Aborted || ms == BootLoaderLink::Erase_Wait;
             };
         },
         UpgradeResult::Aborted, true},
        {"erase refused (not opened)", false, false, [] {}, UpgradeResult::Aborted, true, false},
        {"upper segment record refused", true, false,
         [this] { line->Text = hex::Upper_Segment_Record; }, UpgradeResult::Aborted, true},
        {"abort among the records", true, true,
         [this] {
             progress.On_Progress = [this](const RecordingProgress::Shown&) {
                 progress.Aborted = progress.Progress.size() == 4;
             };
         },
         UpgradeResult::Aborted, true},
        {"record refused", true, false, [&, this] { line->Text = lines[4]; }, UpgradeResult::Failed,
         true},
        {"record refused, factory mode", true, true, [&, this] { line->Text = lines[4]; },
         UpgradeResult::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceModel& model = Attach('U', true);
        if (c.open) {
            ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
        }
        progress = {};
        On_Wait = {};
        request.Show_Percent = c.percent;
        request.File = Write_File(dir.path(), "QRB.nrv", Join(lines));
        c.on();
        const UpgradeResult result = Run_Upgrade(*boot, request, progress);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Left_In_Boot_Loader(result), c.left_in_boot_loader);
        if (!progress.Progress.empty()) {
            EXPECT_EQ(Stopped_Label(progress.Last_Label()), result != UpgradeResult::Done)
                << progress.Last_Label().toStdString();
        }
        // What the device runs after the restart.
        boot->Boot_Restart();
        EXPECT_EQ(model.In_Boot_Loader(), c.erased);
    }
}

TEST_F(RunUpgradeTest, EraseOrSegmentRecordRefused) {
    struct Case {
        const char* what;
        bool open;
        QByteArray noisy;
        std::vector<QByteArray> frames;
    };
    const Case cases[] = {
        {"erase not acknowledged (not opened)", false, "", {"::e", ":00000001FF"}},
        {"upper segment record refused",
         true,
         ":020000021000EC",
         {"::e", ":020000021000EC", ":00000001FF"}},
    };
    for (const Case& c : cases) {
        DeviceModel& model = Attach('U', true);
        if (c.open) {
            ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
        }
        model.Clear_Transactions();
        waits.clear();
        line->Text = c.noisy;
        progress = {};
        EXPECT_EQ(Run(Firmware_Lines(4)), UpgradeResult::Aborted) << c.what;
        EXPECT_EQ(Frames(), c.frames) << c.what;
        EXPECT_EQ(progress.Last_Label(), "Aborted") << c.what;
        // The erase wait, then 200 ms before the end record.
        EXPECT_EQ(waits[0], 10000) << c.what;
        EXPECT_EQ(std::count(waits.begin(), waits.end(), 200), 1) << c.what;
        EXPECT_EQ(*(std::find(waits.begin(), waits.end(), 200) - 1), c.open ? 7 : 10000) << c.what;
    }
}

TEST_F(RunUpgradeTest, ABadOrMissingFileSendsNothingAtAll) {
    Ready();
    EXPECT_EQ(Run({Data_Line(0x4000, 16), ":0440000001020304B3", ":00000001FF"}),
              UpgradeResult::Not_Started);
    ASSERT_EQ(progress.Messages.size(), 1u);
    EXPECT_EQ(progress.Messages[0].first, UpgradeMessage::File_Refused);
    EXPECT_EQ(progress.Messages[0].second,
              "Upgrade File refused, line 2: record checksum B3, should be B2");

    request.File = dir.filePath("gone.nrv");
    EXPECT_EQ(Run_Upgrade(*boot, request, progress), UpgradeResult::Not_Started);
    EXPECT_EQ(progress.Messages[1].first, UpgradeMessage::File_Missing);
    EXPECT_TRUE(progress.Messages[1].second.contains("Could not find Upgrade File"));
    EXPECT_TRUE(device->Transactions().empty());
    EXPECT_TRUE(progress.Progress.empty());
}

// The file was good when chosen and is cut short before the upgrade starts.
TEST_F(RunUpgradeTest, TheFileIsCheckedAgainBeforeTheErase) {
    Ready();
    const QByteArray text = Join(Firmware_Lines(4));
    request.File = Write_File(dir.path(), "QRB.nrv", text);
    ASSERT_TRUE(Scan_Upgrade_File(request.File).Usable());
    Write_File(dir.path(), "QRB.nrv", text.left(text.size() / 2));
    EXPECT_EQ(Run_Upgrade(*boot, request, progress), UpgradeResult::Not_Started);
    EXPECT_TRUE(device->Transactions().empty());
}

TEST_F(RunUpgradeTest, SerialAndTypeNumberTooLongTogetherAreCutToFit) {
    DeviceModel& model = Ready();
    request.Serial_Number = "1234567890";
    request.Type_Number = "ABCDEFGH";
    EXPECT_EQ(Run(Firmware_Lines(1)), UpgradeResult::Done);
    EXPECT_EQ(model.Boot_Loader().Serial_Text(), "1234567ABCDEFGH");
    EXPECT_TRUE(progress.Messages.empty());
}

// The file's own serial-number record is counted but never sent: the
// device keeps the serial and type number the upgrade writes.
TEST_F(RunUpgradeTest, TheFilesOwnSerialNumberRecordIsNotSent) {
    DeviceModel& model = Ready();
    std::vector<QByteArray> lines = Firmware_Lines(2);
    const QByteArray own = Data_Line(0xFFE0, 15);
    lines.insert(lines.end() - 1, own);
    EXPECT_EQ(Run(lines), UpgradeResult::Done);
    const std::vector<QByteArray> frames = Frames();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), own), 0);
    EXPECT_EQ(model.Boot_Loader().Serial_Text(), "1234         A1");
    EXPECT_EQ(Scan_Upgrade_File(request.File).Upgrade_Total, 16 + 2 * 16 + 2 + 15);
}
