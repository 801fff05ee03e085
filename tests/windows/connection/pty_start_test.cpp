// The start-up against a virtual device behind the USB/serial bridge on a
// pseudo-terminal mapped to COM3, through the real serial backend.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "pty_bridge_server.h"
#include "speed_control_model.h"
#include "spi/hardware_ini.h"
#include "spi/port_claim.h"
#include "spi/qt_serial_port.h"
#include "spi/virtual_port_io.h"
#include "windows/common/device_window_factory.h"
#include "windows/connection/frm_nrv_spi_interface.h"

namespace {

struct PtyCase {
    const char* Name;
    bool Boot_Loader;
    const char* Last_Connected;
    CallerKind Caller_Kind;
    const char* Device_Letter;
};

void PrintTo(const PtyCase& c, std::ostream* os) {
    *os << c.Name;
}

class PtyStartTest : public ::testing::TestWithParam<PtyCase> {};

TEST_P(PtyStartTest, DeviceOnCom3OpensItsWindow) {
    const PtyCase& c = GetParam();
    // The model answers with letter 'S', either normally or starting in its boot loader.
    DeviceIdentity identity;
    identity.Letter = 'S';
    identity.Start_In_Boot_Loader = c.Boot_Loader;
    SpeedControlModel device(identity);
    PtyBridgeServer server(device);
    // The server must open its pseudo-terminal first, because the ini below maps COM3 to its slave
    // path.
    ASSERT_TRUE(server.Open()) << server.Error_Text().toStdString();

    // Every COM number is mapped, so no serial port of this machine is tried.
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath("SPI_Hardware.Ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QByteArray text = "[Ports]\r\n";
        // COM3 points at the pseudo-terminal and every other COM number at a file that is never
        // created, so only COM3 can answer.
        for (int n = 1; n <= 10; ++n) {
            const QString path = n == 3 ? server.Slave_Path() : dir.filePath("absent");
            text += QStringLiteral("COM%1=%2\r\n").arg(n).arg(path).toUtf8();
        }
        ini.write(text);
    }
    SharedState state;
    state.Start_Dir = dir.path();
    state.App_Version = "901.0.14";
    const HardwareIni hardware = Load_Hardware_Ini(dir.path());
    QtSerialPort comm(hardware);
    VirtualPortIo port_io;
    port_io.Set_LPT_Address(1, 0);
    SteppingClock clock;
    DeviceWindowFactory factory;
    PortClaim claim(dir.path());
    // The window runs against the real serial backend, which was loaded from that ini.
    frmNRV_SPI_InterFace window(state, port_io, comm, clock, factory, claim);
    window.Form_Load();

    EXPECT_TRUE(state.Connected);
    // Port_Index 7 and entry mComm_2 are COM3's index and menu entry.
    EXPECT_EQ(state.Port_Index, 7);
    EXPECT_EQ(state.Last_Connected, c.Last_Connected);
    EXPECT_EQ(state.Caller_Kind, c.Caller_Kind);
    EXPECT_EQ(state.Device_Letter, c.Device_Letter);
    EXPECT_TRUE(window.findChild<QAction*>("mComm_2")->isChecked());
    EXPECT_EQ(window.findChild<QLabel*>("lblSPI_Comm_1")->text(), "Last Connected:");
    EXPECT_EQ(window.findChild<QLabel*>("lblSPI_Comm_2")->text(),
              QString(c.Last_Connected).toUpper());
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(window.Device_Window(), nullptr);
    EXPECT_EQ(window.Device_Window()->windowTitle(), c.Last_Connected);
    // The port must be closed after the probe, and the device must have answered exactly one
    // bridge packet.
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(server.Packets_Answered(), 1);
}

// The boot loader case is expected to give "UPGRADE", the main window as caller and no device
// letter.
const PtyCase Pty_Cases[] = {
    {"SpeedControl", false, "Speed Control", CallerKind::Speed_Control_Editor, "S"},
    {"BootLoader", true, "UPGRADE", CallerKind::Main_Window, ""},
};

INSTANTIATE_TEST_SUITE_P(Devices, PtyStartTest, ::testing::ValuesIn(Pty_Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
