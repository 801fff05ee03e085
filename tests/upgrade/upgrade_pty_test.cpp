// The upgrade against the emulated device behind the USB/serial bridge on a
// pseudo-terminal, through the real serial backend, the waits on the delay
// timer (the erase and the restart shortened to 20 ms); the emulator's
// transaction log is read as the emulator writes it.
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>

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
    // The bridge packet that carries the frame of lines[k] (k >= 2, a data
    // record of Firmware_Lines) in an upgrade that starts now: the erase
    // and its answer, three fixed records and the segment record go first,
    // each a frame and its answer read; the answer read follows the frame.
    qint64 Frame_Packet_Of(std::size_t k) const {
        return server->Packets_Answered() + 2 * 4 + 2 + 1 + 2 * static_cast<qint64>(k - 2);
    }
    int Times_Sent(const QByteArray& line) const {
        const std::vector<QByteArray> frames = Frames();
        return static_cast<int>(std::count(frames.begin(), frames.end(), line));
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

// A record's answer that comes late but whole within the answer deadline
// counts: the upgrade goes on and ends with the new firmware; no record is
// sent twice.
TEST_F(UpgradePtyTest, ALateAnswerOfARecordStillCounts) {
    DeviceModel& model = Attach_Logged(Boot_Identity('U', true));
    ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
    const std::vector<QByteArray> lines = Firmware_Lines(16);
    server->Answer_Late_Once(Frame_Packet_Of(6), 600);      // the frame's "$"
    server->Answer_Late_Once(Frame_Packet_Of(9) + 1, 700);  // the answer read's status
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(Run(lines), UpgradeResult::Done);
    EXPECT_GE(took.elapsed(), 1300);
    EXPECT_TRUE(progress.Messages.empty());
    // The data records (lines 2..17) and the version record, each once.
    for (std::size_t k = 2; k + 1 < lines.size(); ++k) {
        if (k != lines.size() - 3) {  // the upper segment record goes as a fixed record too
            EXPECT_EQ(Times_Sent(lines[k]), 1) << k;
        }
    }
    boot->Boot_Restart();
    EXPECT_FALSE(model.In_Boot_Loader());
    EXPECT_EQ(model.Version().Text(), "3.2.06");
}

// While a late answer is awaited the Abort is taken; the record in hand is
// finished with its answer (not sent again), then the end record follows.
// An answer that never comes within the deadline fails the upgrade, and the
// record is not sent again either.
TEST_F(UpgradePtyTest, AbortOrNoAnswerDuringTheAnswerDeadline) {
    struct Case {
        const char* what;
        int late_ms;
        bool abort;
        UpgradeResult result;
    };
    const Case cases[] = {
        {"abort while the answer is late", 800, true, UpgradeResult::Aborted},
        {"the answer comes after the deadline", BootLoaderLink::Answer_Deadline + 2000, false,
         UpgradeResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attach_Logged(Boot_Identity('U', true));
        ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
        progress = {};
        const std::vector<QByteArray> lines = Firmware_Lines(12);
        const qint64 late_packet = Frame_Packet_Of(6) + 1;
        server->Answer_Late_Once(late_packet, c.late_ms);
        QObject::connect(server.get(), &PtyBridgeServer::Packet_Answered, server.get(), [&] {
            if (c.abort && server->Packets_Answered() == late_packet) {
                QTimer::singleShot(200, server.get(), [&] { progress.Aborted = true; });
            }
        });
        QElapsedTimer took;
        took.start();
        const UpgradeResult result = Run(lines);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(Left_In_Boot_Loader(result));
        const std::vector<QByteArray> frames = Frames();
        EXPECT_EQ(Times_Sent(lines[6]), 1);
        EXPECT_EQ(Times_Sent(lines[7]), 0);
        if (c.abort) {
            EXPECT_TRUE(progress.Messages.empty()) << "the late answer was taken";
            EXPECT_EQ(frames.back(), ":00000001FF");
            EXPECT_EQ(frames[frames.size() - 2], lines[6]);
            EXPECT_GE(took.elapsed(), c.late_ms);
        } else {
            EXPECT_EQ(frames.back(), lines[6]);
            EXPECT_GE(took.elapsed(), BootLoaderLink::Answer_Deadline);
            EXPECT_LT(took.elapsed(), c.late_ms);
        }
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
