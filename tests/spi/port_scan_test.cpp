// The start-up scan over parallel and COM ports, on port doubles.
#include "spi/port_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_port_io.h"
#include "fake_serial_port.h"
#include "spi/delay_timer.h"
#include "spi/port_claim.h"
#include "spi/port_lock.h"
#include "spi/spi_link.h"

namespace {

// Records each progress line. Scan_Stopped turns true once Shown holds Stop_After lines, so a scan
// stops after its seventh line with Stop_After 7, and never stops with the default -1.
class RecordingView : public ScanView {
  public:
    QStringList Shown;
    int Stop_After = -1;  // stop once this many progress lines were shown

    void Show_Progress(const QString& text) override { Shown << text; }
    bool Scan_Stopped() const override { return Stop_After >= 0 && Shown.size() >= Stop_After; }
};

// Each test fills the port doubles, then runs one scan. Locks go to a temporary folder, so
// PortLock objects a test makes there compete with the scan's claim.
class PortScanTest : public ::testing::Test {
  protected:
    // Calibrates the link before each scan and passes the fixture's state as both state arguments;
    // refused defaults to an empty AccessRefused.
    ScanOutcome Scan(const AccessRefused& refused = {}) {
        link.Calibrate();
        return Scan_Ports(state, state, link, view, claim, lpt_paths, refused, reply);
    }

    SharedState state;
    IdentifyCells reply{};
    FakePortIo port_io;
    FakeSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    RecordingView view;
    // LPT n is opened through lpt_paths[n - 1]: the tests expect LPT1 as /dev/parport0 and LPT2 as
    // /dev/parport1.
    QStringList lpt_paths{"/dev/parport0", "/dev/parport1", "/dev/parport2", "/dev/parport3"};
    QTemporaryDir lock_folder;
    PortClaim claim{lock_folder.path()};
};

// An 11-byte reply with the device letter in cell 1, the cell the tests read back through
// reply[1]; every other cell holds 0x13.
std::vector<std::uint8_t> Answer(std::uint8_t letter) {
    std::vector<std::uint8_t> bytes(11, 0x13);
    bytes[1] = letter;
    return bytes;
}

TEST_F(PortScanTest, AbsentLpt1IsShownAndSkippedAndLpt2IsPreparedAndProbed) {
    // Only LPT2 has a base, so LPT1 is announced but gets no writes. All writes go to 0x278 and
    // the register two above it, and finding the device there ends the scan before any COM port
    // opens.
    port_io.Bases = {{2, 0x278}};
    port_io.Replies[0x278] = Answer('M');
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 2);
    EXPECT_EQ(state.LPT_Base, 0x278);
    EXPECT_EQ(reply[1], 'M');
    EXPECT_EQ(view.Shown, QStringList({"Trying Non-Standard LPT Port", "Trying LPT Port 1",
                                       "Trying LPT Port 2"}));
    ASSERT_GE(port_io.Writes.size(), 3u);
    // The first three writes prepare the port before it is probed; the same three writes, moved to
    // base 0x378, appear in the simulated test.
    EXPECT_EQ(port_io.Writes[0], (PortWrite{0x27A, 15}));
    EXPECT_EQ(port_io.Writes[1], (PortWrite{0x27A, 11}));
    EXPECT_EQ(port_io.Writes[2], (PortWrite{0x278, 4}));
    for (const PortWrite& write : port_io.Writes) {
        EXPECT_TRUE(write.Address == 0x278 || write.Address == 0x27A);
    }
    EXPECT_TRUE(comm.Open_Attempts.empty());
}

TEST_F(PortScanTest, SimulatedAnswerComesAtTheFirstPreparedPortWithoutTraffic) {
    port_io.Bases = {{1, 0x378}, {2, 0x278}};
    // With Sim_Device set, the scan takes the first port it prepares as the answer: the three
    // preparation writes to LPT1 are the only traffic, and no identification follows.
    state.Sim_Device = "M";
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 1);
    EXPECT_EQ(port_io.Writes, (std::vector<PortWrite>{{0x37A, 15}, {0x37A, 11}, {0x378, 4}}));
}

TEST_F(PortScanTest, NonStandardAddressIsProbedFirstWhenSet) {
    // A set LPT_Base is the non-standard port, Port_Index 0, which is probed before LPT1.
    state.LPT_Base = 0xE800;
    port_io.Bases = {{1, 0x378}};
    port_io.Replies[0xE800] = Answer('u');
    EXPECT_TRUE(Scan().Found);
    EXPECT_EQ(state.Port_Index, 0);
    EXPECT_EQ(state.LPT_Base, 0xE800);
}

TEST_F(PortScanTest, DeviceOnCom3AnswersTheBridgePacket) {
    // COM1 fails to open and COM2 has no double, yet both count as open attempts. COM n takes
    // Port_Index 4 + n, so COM3 is 7.
    comm.Ports[1] = {"/dev/ttyS0", false};
    comm.Ports[3] = {"/dev/ttyUSB0", true, {}, '$'};
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 7);
    EXPECT_EQ(reply[1], '$');
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1, 2, 3}));
    // The port is set to 19200 baud, no parity, 8 data bits and 1 stop bit, and it is closed again
    // after the probe even though it answered.
    EXPECT_EQ(comm.Settings(), "19200,n,8,1");
    EXPECT_FALSE(comm.PortOpen());
    ASSERT_EQ(comm.Sent.size(), 1u);
    // One request: 16, 1, the length 11, then 0x40 and ten 0xFF as the 11 bytes, then 16, 4.
    QByteArray packet("\x10\x01\x0B\x40", 4);
    packet += QByteArray(10, static_cast<char>(0xFF));
    packet += QByteArray("\x10\x04", 2);
    EXPECT_EQ(comm.Sent[0], packet);
    // mid(5) drops the five parallel lines, for the non-standard port and LPT1 to LPT4, which all
    // come before the COM ports.
    EXPECT_EQ(view.Shown.mid(5), QStringList({"Trying USB/Comm Port 1", "Trying USB/Comm Port 2",
                                              "Trying USB/Comm Port 3"}));
}

TEST_F(PortScanTest, OnlyAWholeBridgePacketNamesADevice) {
    // COM1 to COM4 give characters that are no whole answer, some of which
    // would carry a known letter where cell 1 is read.
    const QByteArray lead("\x10\x01\x0B\xFF", 4);
    // Cell 1 follows the four-byte lead, so COM2 and COM3 carry 'U' and 'M' there. A whole answer
    // is 16 bytes (3 + 11 + 2), but COM2's stops at 7 bytes and COM3's runs to 17, so only COM5
    // counts and gives Port_Index 9.
    const QByteArray answers[] = {
        QByteArray(64, 0x55),
        lead + 'U' + QByteArray(2, 0x13),                                  // cut short
        lead + 'M' + QByteArray(9, 0x13) + QByteArray("\x10\x04\x00", 3),  // padded
        QByteArray(15, 'S'),
    };
    for (int n = 1; n <= 4; ++n) {
        comm.Ports[n] = {QStringLiteral("/dev/ttyUSB%1").arg(n - 1)};
        comm.Ports[n].Raw_Answer = answers[n - 1];
    }
    comm.Ports[5] = {"/dev/ttyUSB4", true, {}, 'u'};
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 9);
    EXPECT_EQ(reply[1], 'u');
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(PortScanTest, UnknownAnswersEverywhereLeaveLpt1AndTheLastParallelBase) {
    // LPT3 at 0x3BC and every COM port reply, but with 'X', 0, 255 or nothing in cell 1, and none
    // of these names a device; n % 4 spreads the four answers over COM1 to COM10.
    port_io.Nt = false;
    port_io.Bases = {{3, 0x3BC}};
    port_io.Replies[0x3BC] = Answer('X');
    const std::optional<std::uint8_t> answers[] = {'X', 0, 255, std::nullopt};
    for (int n = 1; n <= 10; ++n) {
        comm.Ports[n] = {QStringLiteral("/dev/ttyUSB%1").arg(n - 1), true, {}, answers[n % 4]};
    }
    const ScanOutcome outcome = Scan();
    EXPECT_FALSE(outcome.Found);
    EXPECT_FALSE(outcome.Stopped);
    // A scan that finds nothing falls back to Port_Index 1, LPT1, yet LPT_Base is not set back to
    // LPT1's base, and no port stays claimed.
    EXPECT_EQ(state.Port_Index, 1);
    EXPECT_EQ(state.LPT_Base, 0);  // LPT4 was the last parallel probe
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Each of the ten ports that opened got exactly one request.
    EXPECT_EQ(comm.Sent.size(), 10u);
    EXPECT_TRUE(outcome.Refused_Path.isEmpty());
    EXPECT_TRUE(claim.Held_Device().isEmpty());
}

TEST_F(PortScanTest, RefusedPortIsNamedSerialBeforeParallel) {
    // Each case sets which paths the AccessRefused call rejects, while COM2 and COM3 both fail
    // with Permission denied. The path named is the first refused serial port when serial ports
    // are refused, else /dev/parport1, else nothing, with the kind left Serial.
    const struct {
        bool Serial_Refused;
        bool Parallel_Refused;
        std::uint16_t Lpt2_Base;  // the kernel's address for the refused LPT2
        const char* Path;
        PortKind Kind;
    } cases[] = {
        {true, true, 0, "/dev/ttyUSB1", PortKind::Serial},
        {false, true, 0, "/dev/parport1", PortKind::Parallel},
        {false, true, 0x278, "/dev/parport1", PortKind::Parallel},
        {false, false, 0x278, "", PortKind::Serial},
    };
    for (const auto& c : cases) {
        port_io.Bases.clear();
        // Case three gives the refused LPT2 a base, and that path is still the one named.
        if (c.Lpt2_Base != 0) {
            port_io.Bases[2] = c.Lpt2_Base;
        }
        comm.Ports.clear();
        comm.Ports[2] = {"/dev/ttyUSB1", false, "Permission denied"};
        comm.Ports[3] = {"/dev/ttyUSB2", false, "Permission denied"};
        const AccessRefused refused = [&c](const QString& path) {
            return (c.Serial_Refused && path.startsWith("/dev/tty")) ||
                   (c.Parallel_Refused && path == "/dev/parport1");
        };
        // Reset because a scan can leave a base in LPT_Base, and each case must start without a
        // non-standard port.
        state.LPT_Base = 0;
        const ScanOutcome outcome = Scan(refused);
        EXPECT_FALSE(outcome.Found);
        EXPECT_EQ(outcome.Refused_Path, c.Path);
        EXPECT_EQ(outcome.Refused_Kind, c.Kind);
    }
}

TEST_F(PortScanTest, ClosedWindowStopsTheScanAfterTheRunningProbe) {
    for (int n = 1; n <= 10; ++n) {
        comm.Ports[n] = {QStringLiteral("/dev/ttyUSB%1").arg(n - 1), true, {}, 0};
    }
    // The first five lines are the parallel ones and the sixth is COM1's, so COM2's line is the
    // seventh and trips Scan_Stopped. COM2 is still opened and closed again, and COM3 is never
    // tried.
    view.Stop_After = 7;  // the window closes during the COM2 probe
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_FALSE(outcome.Found);
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(comm.PortOpen());
}

// A listing: the scan goes on after each device and meets them all.
class ListingView : public ScanView {
  public:
    std::vector<std::pair<int, int>> Met;  // Port_Index, letter
    const LinkState* State = nullptr;

    void Show_Progress(const QString&) override {}
    bool Scan_Stopped() const override { return false; }
    // Records the answering port's Port_Index from the shared state and its cell-1 letter, then
    // returns true so the scan goes on to the next port.
    bool Scan_On_After(const IdentifyCells& reply) override {
        Met.emplace_back(State->Port_Index, reply[1]);
        return true;
    }
};

// Three devices answer: LPT2 (index 2), COM1 (5) and COM4 (8). Because the view asks to go on
// after each one, all ten COM ports are opened, and the scan still ends with Found false and
// Port_Index back at 1, though Devices counts 3.
TEST_F(PortScanTest, AListingMeetsEveryDeviceAndEndsAsAScanThatFoundNone) {
    port_io.Bases = {{2, 0x278}};
    port_io.Replies[0x278] = Answer('M');
    comm.Ports[1] = {"/dev/ttyUSB0", true, {}, 'U'};
    comm.Ports[4] = {"/dev/ttyUSB1", true, {}, '$'};
    ListingView listing;
    listing.State = &state;
    link.Calibrate();
    const ScanOutcome outcome =
        Scan_Ports(state, state, link, listing, claim, lpt_paths, AccessRefused{}, reply);
    EXPECT_EQ(listing.Met, (std::vector<std::pair<int, int>>{{2, 'M'}, {5, 'U'}, {8, '$'}}));
    EXPECT_EQ(outcome.Devices, 3);
    EXPECT_FALSE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 1);
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A second lock in this process is refused as another program's would be.
TEST_F(PortScanTest, PortsAnotherProgramHoldsAreSaidAndLeftAlone) {
    // This process locks LPT1 and COM1 first, so the scan skips them with an in-use line. LPT2 to
    // LPT4 have no base, which leaves no port writes at all, and COM2 is the one port opened.
    port_io.Bases = {{1, 0x378}};
    port_io.Replies[0x378] = Answer('M');
    comm.Ports[1] = {"/dev/ttyUSB0", true, {}, 'U'};
    comm.Ports[2] = {"/dev/ttyUSB1", true, {}, '$'};
    PortLock lpt1("/dev/parport0", lock_folder.path());
    PortLock com1("/dev/ttyUSB0", lock_folder.path());
    ASSERT_TRUE(lpt1.Held() && com1.Held());

    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(state.Port_Index, 6);
    EXPECT_EQ(reply[1], '$');
    EXPECT_TRUE(port_io.Writes.empty());
    EXPECT_EQ(comm.Open_Attempts, std::vector<int>{2});
    EXPECT_EQ(comm.Sent.size(), 1u);
    // The in-use message names the program by the file name of /proc/self/exe's target, followed
    // by the process number.
    const QString holder =
        QStringLiteral("%1 (process %2)")
            .arg(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).fileName())
            .arg(::getpid());
    const QStringList in_use{"LPT1 (/dev/parport0) is in use by " + holder,
                             "COM1 (/dev/ttyUSB0) is in use by " + holder};
    EXPECT_EQ(outcome.In_Use, in_use);
    // Each in-use line comes straight after the Trying line of its port.
    EXPECT_EQ(view.Shown,
              QStringList({"Trying Non-Standard LPT Port", "Trying LPT Port 1", in_use[0],
                           "Trying LPT Port 2", "Trying LPT Port 3", "Trying LPT Port 4",
                           "Trying USB/Comm Port 1", in_use[1], "Trying USB/Comm Port 2"}));
    // The port that answered stays held.
    EXPECT_EQ(claim.Held_Device(), "/dev/ttyUSB1");
    EXPECT_TRUE(PortLock("/dev/ttyUSB1", lock_folder.path()).Refused());
}

// Without a listing view the first answer, COM1 at index 5, ends the scan, so the device on COM4
// is never met.
TEST_F(PortScanTest, TheStartUpScanStopsAtTheFirstDevice) {
    comm.Ports[1] = {"/dev/ttyUSB0", true, {}, 'U'};
    comm.Ports[4] = {"/dev/ttyUSB1", true, {}, '$'};
    const ScanOutcome outcome = Scan();
    EXPECT_TRUE(outcome.Found);
    EXPECT_EQ(outcome.Devices, 1);
    EXPECT_EQ(state.Port_Index, 5);
}

// What a scan that found nothing tells: the ports the identification went
// to, and the serial ports whose device file is there but did not open; a
// port that stands for no file is no news.
TEST_F(PortScanTest, TheScanNamesThePortsItTriedAndThoseThatDidNotOpen) {
    // busy is an existing file whose open fails, while gone names no file; only busy is reported
    // as not opened.
    const QString busy = lock_folder.filePath("ttyBusy");
    QFile(busy).open(QIODevice::WriteOnly);
    port_io.Bases = {{2, 0x278}};
    port_io.Replies[0x278] = Answer('X');
    comm.Ports[1] = {busy, false, "Device or resource busy"};
    comm.Ports[2] = {lock_folder.filePath("gone"), false, "No such file or directory"};
    comm.Ports[3] = {"/dev/ttyUSB2", true, {}, std::nullopt};

    const ScanOutcome outcome = Scan();
    EXPECT_FALSE(outcome.Found);
    // Tried holds the ports an identification went to: LPT2 answered with an unknown letter and
    // COM3 opened but gave nothing. COM1 and COM2 never opened, so they are not listed.
    EXPECT_EQ(outcome.Tried, QStringList({"LPT2 (/dev/parport1)", "COM3 (/dev/ttyUSB2)"}));
    EXPECT_EQ(outcome.Not_Opened,
              QStringList{"COM1 (" + busy + ") cannot be opened: Device or resource busy"});
}

}  // namespace
