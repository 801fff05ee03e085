// The main window's start-up, hand-over, status texts and exit, driven
// offscreen on port doubles.
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/colours.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/port_lock.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "window_fixture.h"
#include "windows/common/fore_colour.h"

namespace {

// Each row is one start-up scenario with the state, checked menu entry, status texts and window
// title expected after Form_Load. The rows show a device on COM3 ending as Port_Index 7 with entry
// mComm_2, and a simulated device as Port_Index 1 with mPort_0.
struct StartCase {
    const char* Name;
    const char* Sim_Device;  // empty: a device on COM3 answers Letter
    std::uint8_t Letter;
    const char* Last_Connected;
    CallerKind Caller_Kind;
    const char* Device_Letter;
    int Port_Index;
    const char* Checked;
    const char* Window_Title;
};

// The two COM3 rows differ only by letter. 'u' is expected to open the speed control editor with
// letter "u". '$' is expected to give "UPGRADE", the main window as caller and an empty device
// letter.
const StartCase Start_Cases[] = {
    {"SimulatedMotorInterface", "M", 'M', "Motor Interface", CallerKind::Motor_Interface_Editor,
     "M", 1, "mPort_0", "Motor Interface"},
    {"SimulatedSpeedControl", "S", 'S', "Speed Control", CallerKind::Speed_Control_Editor, "S", 1,
     "mPort_0", "Speed Control"},
    {"SpeedControlOnCom3", "", 'u', "Speed Control", CallerKind::Speed_Control_Editor, "u", 7,
     "mComm_2", "Speed Control"},
    {"BootLoaderOnCom3", "", '$', "UPGRADE", CallerKind::Main_Window, "", 7, "mComm_2", "UPGRADE"},
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.Name;
}

class StartUpTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, DeviceAnswerOpensItsWindowAndLeavesTheStatusTexts) {
    const StartCase& c = GetParam();
    state.Sim_Device = c.Sim_Device;
    // Without a simulated device, COM1 answers 'X' and COM3 answers the case's letter. The
    // expected index 7 and entry mComm_2 show that the 'X' on COM1 does not connect.
    if (state.Sim_Device.isEmpty()) {
        comm.Ports[1] = {"/dev/ttyUSB0", true, {}, 'X'};
        comm.Ports[3] = {"/dev/ttyUSB2", true, {}, c.Letter};
    } else {
        // A simulated device still needs a parallel port. LPT1 gets base 0x378, and the expected
        // writes below go to that base and to base plus 2 (0x37A).
        port_io.Set_LPT_Address(1, 0x378);
    }
    Window().Form_Load();

    EXPECT_TRUE(state.Connected);
    EXPECT_EQ(state.Port_Index, c.Port_Index);
    EXPECT_EQ(state.Last_Connected, c.Last_Connected);
    EXPECT_EQ(state.Caller_Kind, c.Caller_Kind);
    EXPECT_EQ(state.Device_Letter, c.Device_Letter);
    EXPECT_EQ(Checked_Entries(), QStringList{c.Checked});
    EXPECT_EQ(Label(0), "Establishing Connection:");
    EXPECT_EQ(Label(1), "Last Connected:");
    EXPECT_EQ(Label(2), QString(c.Last_Connected).toUpper());
    // The main window hides once the device window is shown, and the wait cursor must have been
    // restored.
    EXPECT_FALSE(Window().isVisible());
    ASSERT_NE(Window().Device_Window(), nullptr);
    EXPECT_TRUE(Window().Device_Window()->isVisible());
    EXPECT_EQ(Window().Device_Window()->windowTitle(), c.Window_Title);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (!state.Sim_Device.isEmpty()) {
        // The simulated answer needs no SPI traffic: only the port preparation.
        const std::vector<VirtualPortIo::Access> prepared = {
            {true, 0x37A, 15}, {true, 0x37A, 11}, {true, 0x378, 4}};
        // The whole access log is compared, so any read or extra write fails the case.
        EXPECT_EQ(port_io.Accesses(), prepared);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, StartUpTest, ::testing::ValuesIn(Start_Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, NoDeviceAnywhereGivesTheAdviceAndPortIndex1) {
    // LPT2 exists but has no slave, COM2 refuses with a permission error, and COM4 opens but
    // answers letter 0, which must not count as a device. A failed scan is expected to leave
    // Port_Index 1 and LPT_Base 0.
    port_io.Set_LPT_Address(2, 0x278);
    port_io.Attach_Slave(nullptr);
    comm.Ports[2] = {"/dev/ttyUSB1", false, "Permission denied"};
    comm.Ports[4] = {"/dev/ttyUSB3", true, {}, 0};
    // Listing /dev/ttyUSB1 in refused_paths is what the last advice line depends on in this test;
    // that line names the path and the dialout group.
    refused_paths << "/dev/ttyUSB1";
    Window().Form_Load();

    EXPECT_FALSE(state.Connected);
    EXPECT_EQ(state.Port_Index, 1);
    EXPECT_EQ(state.LPT_Base, 0);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().Device_Window(), nullptr);
    EXPECT_EQ(Label(0), "Disconnected");
    EXPECT_EQ(Label_Widget(0)->palette().color(QPalette::WindowText), To_QColor(colour::Red));
    EXPECT_EQ(Label(1), "Could not establish communications with an SPI Device.");
    // The advice is expected word for word, with 30 blanks before the cable and power lines.
    const QString blanks(30, ' ');
    EXPECT_EQ(Label(2), "    Make sure that:\n" + blanks + "Cable is Connected.\n" + blanks +
                            "Power Applied\n" +
                            "    No access to /dev/ttyUSB1: join the group dialout.\n");
    EXPECT_TRUE(Label_Widget(2)->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(Checked_Entries().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A second lock in this process is refused as another program's would be.
TEST_F(MainWindowTest, APortAnotherProgramHoldsIsLeftAloneAndNamedInTheAdvice) {
    comm.Ports[1] = {"/dev/ttyUSB0", true, {}, 'U'};
    // The lock is taken on the same path in the fixture's lock folder before Form_Load, so the
    // scan meets a held port.
    PortLock other("/dev/ttyUSB0", lock_folder.path());
    ASSERT_TRUE(other.Held());
    Window().Form_Load();

    EXPECT_FALSE(state.Connected);
    // COM1 must not even be opened, and no byte may be sent to any port.
    EXPECT_EQ(std::count(comm.Open_Attempts.begin(), comm.Open_Attempts.end(), 1), 0);
    EXPECT_TRUE(comm.Sent.empty());
    EXPECT_EQ(Label(1), "Could not establish communications with an SPI Device.");
    EXPECT_TRUE(Label(2).endsWith("    COM1 (/dev/ttyUSB0) is " + Held_Here() + ".\n"))
        << Label(2).toStdString();
}

// Without a port map in SPI_Hardware.Ini, the menu's names and the scan of
// COM1..COM10 share one listing of the system's ports; opening the menu
// lists them again.
TEST_F(MainWindowTest, StartUpListsTheSystemsSerialPortsOnce) {
    // Files that are there but no terminals: they are found and fail to open.
    for (const char* name : {"ttyUSB0", "ttyACM0"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The listing function counts its calls, so the test can see how often the system's ports are
    // enumerated.
    QStringList listed = {dir.filePath("ttyUSB0")};
    int listings = 0;
    // HardwareIni{} carries no port map, so port names can only come from the listing function.
    QtSerialPort serial(HardwareIni{}, [&listings, &listed] {
        ++listings;
        return listed;
    });
    frmNRV_SPI_InterFace main(state, port_io, serial, clock, factory, claim);
    main.Set_Access_Check([](const QString&) { return false; });
    main.Form_Load();
    EXPECT_FALSE(state.Connected);
    // One listing serves both the menu names and the COM scan during start-up.
    EXPECT_EQ(listings, 1);

    // Opening the menu must list again and rename the entries. The second listed path, ttyUSB0,
    // becomes Comm&2 on mComm_1.
    listed = {dir.filePath("ttyACM0"), dir.filePath("ttyUSB0")};
    auto* menu = main.findChild<QMenu*>("mnuSerial");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(listings, 2);
    EXPECT_EQ(main.findChild<QAction*>("mComm_1")->text(), "Comm&2  " + dir.filePath("ttyUSB0"));
    main.close();
}

TEST_F(MainWindowTest, PermissionAdviceForALongPathStaysWithinTheWindow) {
    for (const char* path :
         {"/dev/ttyUSB1", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
          "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2.4.1:1.0-port0"}) {
        // Each path gets a fresh window, so the advice is laid out from scratch every time.
        window.reset();
        comm.Ports[2] = {path, false, "Permission denied"};
        refused_paths = QStringList{path};
        Window().Form_Load();
        ASSERT_TRUE(Label(2).contains(path)) << path;

        QLabel* advice = Label_Widget(2);
        const QWidget* frame = Window().findChild<QWidget*>("fraViewSelector");
        const QWidget* exit = Window().findChild<QPushButton*>("cmdNRV_SPI_Interface");
        // If heightForWidth at the label's width does not exceed its height, the wrapped text
        // fits. The other checks keep the label inside the frame and the exit button below the
        // frame and inside the central widget.
        EXPECT_LE(advice->heightForWidth(advice->width()), advice->height()) << path;
        EXPECT_TRUE(frame->contentsRect().contains(advice->geometry())) << path;
        EXPECT_GE(exit->y(), frame->geometry().bottom()) << path;
        EXPECT_TRUE(Window().centralWidget()->rect().contains(exit->geometry())) << path;
    }
}

TEST_F(MainWindowTest, ClosedDeviceWindowBringsTheMainWindowBackAroundItsCentre) {
    state.Sim_Device = "U";
    port_io.Set_LPT_Address(1, 0x378);
    Window().Form_Load();
    QPointer<QWidget> device = Window().Device_Window();
    ASSERT_NE(device, nullptr);
    // The device window is moved away from where it opened, so a centred return can be told apart
    // from staying in place.
    device->move(300, 200);
    const QRect frame = device->frameGeometry();
    const QPoint centre(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2);
    // processEvents lets the close and the deletion happen; the QPointer turning null shows the
    // device window was destroyed.
    device->close();
    QApplication::processEvents();

    EXPECT_TRUE(device.isNull());
    EXPECT_TRUE(Window().isVisible());
    const QRect main = Window().frameGeometry();
    // Halving an odd width or height with integers can differ by one pixel, hence the tolerance of
    // 1.
    EXPECT_NEAR(main.x() + main.width() / 2, centre.x(), 1);
    EXPECT_NEAR(main.y() + main.height() / 2, centre.y(), 1);
    EXPECT_EQ(Label(1), "Last Connected:");
    // The simulated letter "U" is expected to leave the speed control name as the last connection.
    EXPECT_EQ(Label(2), "SPEED CONTROL");
}

TEST_F(MainWindowTest, DeviceWindowClosedAfterTheMainWindowWasUnloadedLeavesItClosed) {
    state.Sim_Device = "H";
    port_io.Set_LPT_Address(1, 0x378);
    Window().Form_Load();
    QPointer<QWidget> device = Window().Device_Window();
    ASSERT_NE(device, nullptr);
    // Unload happens before the device window closes, so that close must not show the main window
    // again.
    Window().Unload();
    device->close();
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(MainWindowTest, ExitWritesTheSettingsFileExactly) {
    {
        QFile old(Ini_Path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Extra=gone is a key the rewrite must drop. QR_DFLTMSG=0 is expected to clear
        // Show_MI_Defaults_Notice.
        old.write(
            "[Setup]\r\nLeft=1500\r\nTop=1200\r\nQR_DFLTMSG=0\r\n"
            "LastConnected=Motor Interface\r\nExtra=gone\r\n");
    }
    Window().Form_Load();
    EXPECT_EQ(state.Open_Left, 1500);
    EXPECT_FALSE(state.Show_MI_Defaults_Notice);
    QSignalSpy unloaded(&Window(), &frmNRV_SPI_InterFace::Window_Unloaded);
    // Clicking the exit button must emit Window_Unloaded exactly once and hide the window.
    QTest::mouseClick(Window().findChild<QPushButton*>("cmdNRV_SPI_Interface"), Qt::LeftButton);

    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(Window().isVisible());
    QFile saved(Ini_Path());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString left = QString::number(state.Last_Left);
    const QString top = QString::number(state.Last_Top);
    // The whole file is compared. It must hold a [CORVEX_SPI_Interface] section with Ver=901.0.14,
    // then [Setup] with the current position. Each line ends in CRLF and each section in a blank
    // line.
    EXPECT_EQ(QString::fromLatin1(saved.readAll()),
              "[CORVEX_SPI_Interface]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nLeft=" + left +
                  "\r\nTop=" + top + "\r\nQR_DFLTMSG=0\r\nLastConnected=Motor Interface\r\n\r\n");
    // The window stood where the file put it (96 logical dots per inch offscreen:
    // 1500 and 1200 twips are whole pixels).
    EXPECT_EQ(state.Last_Left, 1500);
    EXPECT_EQ(state.Last_Top, 1200);
    // A SPI_Interface.bak is expected beside the settings file after the exit.
    EXPECT_TRUE(QFile::exists(dir.filePath("SPI_Interface.bak")));
}

TEST_F(MainWindowTest, MinimisedWindowKeepsThePositionOfItsLastNormalState) {
    Window().Form_Load();
    Window().move(450, 300);
    QApplication::processEvents();
    const int left = state.Last_Left;
    const int top = state.Last_Top;
    // Positions are kept in twips, 15 per pixel at 96 dots per inch, so 450 pixels give 6750.
    EXPECT_EQ(left, 450 * 15);
    Window().setWindowState(Qt::WindowMinimized);
    // A move while minimised must not change the stored position, so the close keeps the values
    // read before.
    Window().move(30, 30);
    QApplication::processEvents();
    Window().close();
    EXPECT_EQ(state.Last_Left, left);
    EXPECT_EQ(state.Last_Top, top);
}

TEST_F(MainWindowTest, ClosingDuringACommWaitStopsTheScanAtOnce) {
    // Ten silent COM ports make the scan wait on its first probe, COM1.
    for (int n = 1; n <= 10; ++n) {
        comm.Ports[n] = {QStringLiteral("/dev/ttyUSB%1").arg(n - 1), true, {}, std::nullopt};
    }
    bool busy_during_wait = false;
    QTimer poll;
    // A zero-interval timer fires from inside the wait's event processing. Link().Busy() tells
    // when the link is waiting.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &Window(), [this, &poll, &busy_during_wait] {
        if (!Window().Link().Busy()) {
            return;  // not yet inside the COM1 probe's wait
        }
        poll.stop();
        // Port commands are refused while the probe waits.
        busy_during_wait = true;
        const int index = state.Port_Index;
        // All three port commands are triggered during the wait and must leave Port_Index as it
        // was.
        Action("mPort_0")->trigger();
        Action("mReconnect")->trigger();
        Action("mComm_4")->trigger();
        EXPECT_EQ(state.Port_Index, index);
        Window().close();
    });
    poll.start();
    Window().Form_Load();

    EXPECT_TRUE(busy_during_wait);
    EXPECT_TRUE(Window().Is_Unloaded());
    // Only COM1 was opened, so the close stopped the scan before COM2.
    EXPECT_EQ(comm.Open_Attempts, (std::vector<int>{1}));
    EXPECT_EQ(Label(0), "Establishing Connection:");
    // Even this early exit must write the settings file and restore the cursor.
    EXPECT_TRUE(QFile::exists(Ini_Path()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
