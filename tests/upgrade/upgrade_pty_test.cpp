// The upgrade against the emulated device behind the USB/serial bridge on a
// pseudo-terminal, through the real serial backend, the waits on the delay
// timer (the erase and the restart shortened to 20 ms); the emulator's
// transaction log is read as the emulator writes it.
#include <QElapsedTimer>
#include <QFile>

#include "hex_lines.h"
#include "transaction_log.h"
#include "upgrade/run_upgrade.h"
#include "upgrade/upgrade_file.h"
#include "upgrade_fixture.h"

namespace {

class UpgradePtyTest : public UpgradeLinkTest {
  protected:
    // The device on the pseudo-terminal, every transaction in the log with
    // the milliseconds since the device was attached.
    DeviceModel& Attach_Logged(const DeviceIdentity& id) {
        DeviceModel& model = Attach_On_Pty(id);
        log_path = dir.filePath("emulator.log");
        log = std::make_unique<TransactionLog>();
        EXPECT_TRUE(log->Open(log_path));
        clock_started.start();
        model.Set_Transaction_Observer([this](const Transaction& t) {
            log->Write(t);
            times.push_back(clock_started.elapsed());
        });
        return model;
    }
    QByteArray Log_Text() const {
        QFile file(log_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    UpgradeResult Run(const std::vector<QByteArray>& lines) {
        request.File = Write_File(dir.path(), "QRB.nrv", Join(lines));
        return Run_Upgrade(*boot, request, progress);
    }

    UpgradeRequest request{QString(), QStringLiteral("556677"), QStringLiteral("B7")};
    RecordingProgress progress;
    std::unique_ptr<TransactionLog> log;
    QString log_path;
    QElapsedTimer clock_started;
    std::vector<qint64> times;
};

}  // namespace

TEST_F(UpgradePtyTest, CompleteUpgradeFromTheBootLoaderAndFromTheFirmware) {
    for (bool in_boot_loader : {true, false}) {
        const char letter = in_boot_loader ? 'U' : 'M';
        DeviceModel& model = Attach_Logged(Boot_Identity(letter, in_boot_loader));
        ASSERT_TRUE(boot->Boot_Connect(QChar(letter))) << in_boot_loader;
        const std::optional<BootDeviceInfo> info = boot->Boot_Query();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Installed_Version, "3.1.05");
        request.Serial_Number = info->Serial_Number;
        request.Type_Number = info->Type_Number;
        progress = {};
        EXPECT_EQ(Run(Firmware_Lines(24)), UpgradeResult::Done) << in_boot_loader;
        EXPECT_EQ(progress.Last_Label(), "Done");
        boot->Boot_Restart();
        EXPECT_FALSE(model.In_Boot_Loader()) << in_boot_loader;
        EXPECT_EQ(model.Version().Text(), Scan_Upgrade_File(request.File).Version_Text);
        EXPECT_EQ(model.Version().Text(), "3.2.06");
        EXPECT_EQ(model.Boot_Loader().Serial_Text(), "998877       G2");
        // The codes never reach the log.
        const QByteArray text = Log_Text();
        EXPECT_TRUE(text.contains("boot: ::e erase"));
        EXPECT_FALSE(text.contains("4871203"));
        EXPECT_FALSE(text.contains("KVLBOOT"));
        EXPECT_FALSE(text.contains(QByteArray("KVLBOOT").toHex(' ')));
        EXPECT_FALSE(text.contains(QByteArray("4871203").toHex(' ')));
    }
}

TEST_F(UpgradePtyTest, ARecordRefusedByTheDeviceFails) {
    Attach_Logged(Boot_Identity('U', true));
    ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
    const std::vector<QByteArray> lines = Firmware_Lines(8);
    line->Text = lines[5];
    EXPECT_EQ(Run(lines), UpgradeResult::Failed);
    EXPECT_EQ(progress.Last_Label(), "Failed");
    EXPECT_EQ(Frames().back(), lines[5]);
    EXPECT_TRUE(Log_Text().contains("bad checksum"));
}

TEST_F(UpgradePtyTest, AbortMidUpgradeSendsTheEndRecordAfter200Ms) {
    Attach_Logged(Boot_Identity('U', true));
    ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
    progress.On_Progress = [&](const RecordingProgress::Shown&) {
        progress.Aborted = progress.Progress.size() == 6;
    };
    EXPECT_EQ(Run(Firmware_Lines(16)), UpgradeResult::Aborted);
    EXPECT_EQ(progress.Last_Label(), "Aborted");
    const std::vector<QByteArray> frames = Frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.back(), ":00000001FF");
    // The end record's frame came at least 200 ms after the answer before it.
    const std::size_t n = times.size();
    ASSERT_GE(n, 3u);
    EXPECT_GE(times[n - 2] - times[n - 3], 200);
    EXPECT_LT(frames.size(), 4u + 16u);
}

TEST_F(UpgradePtyTest, EraseNotAcknowledged) {
    Attach_Logged(Boot_Identity('U', true));  // the boot loader is not opened
    EXPECT_EQ(Run(Firmware_Lines(4)), UpgradeResult::Aborted);
    EXPECT_EQ(Frames(), std::vector<QByteArray>({"::e", ":00000001FF"}));
    EXPECT_EQ(progress.Last_Label(), "Aborted");
    EXPECT_TRUE(Log_Text().contains("::e refused, not opened"));
}

TEST_F(UpgradePtyTest, CorruptFilesAreRefusedBeforeAnyErase) {
    for (const CorruptFile& c : Corrupt_Files()) {
        Attach_Logged(Boot_Identity('U', true));
        ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
        progress = {};
        EXPECT_EQ(Run(c.lines), UpgradeResult::Not_Started) << c.what;
        ASSERT_EQ(progress.Messages.size(), 1u) << c.what;
        EXPECT_TRUE(progress.Messages[0].second.startsWith(
            QStringLiteral("Upgrade File refused, line %1: ").arg(c.line)))
            << c.what << ": " << progress.Messages[0].second.toStdString();
        const QByteArray text = Log_Text();
        EXPECT_TRUE(text.contains("access text accepted")) << c.what;
        EXPECT_FALSE(text.contains("::e")) << c.what;
        EXPECT_FALSE(device->Boot_Loader().Erased()) << c.what;
    }
}
