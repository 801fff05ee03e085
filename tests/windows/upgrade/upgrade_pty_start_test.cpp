// The main window finds a device answering from its boot loader behind the
// USB/serial bridge on a pseudo-terminal (COM1) and opens the upgrade wizard,
// named for the family the boot loader tells.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <memory>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "motor_interface_model.h"
#include "pty_bridge_server.h"
#include "speed_control_model.h"
#include "spi/hardware_ini.h"
#include "spi/port_claim.h"
#include "spi/qt_serial_port.h"
#include "spi/virtual_port_io.h"
#include "windows/common/device_window_factory.h"
#include "windows/connection/frm_nrv_spi_interface.h"
#include "windows/upgrade/open_upgrade.h"

namespace {

// The main window names the device last connected: the family, or the boot
// loader ("UPGRADE") when the family is unknown, also once the wizard has
// closed and the main window is back.
TEST(UpgradePtyStart, TheMainWindowOpensTheWizardForTheFamily) {
    // letter picks the device model. name is the family the welcome text must show, caller the
    // expected Caller_Kind, and last_connected the expected Last_Connected.
    struct Case {
        char letter;
        const char* name;
        CallerKind caller;
        const char* last_connected;
    };
    for (const Case& c :
         {Case{'U', "Speed Control", CallerKind::Speed_Control_Editor, "Speed Control"},
          Case{'M', "Motor Interface", CallerKind::Motor_Interface_Editor, "Motor Interface"},
          Case{'X', "Unknown", CallerKind::Main_Window, "UPGRADE"}}) {
        DeviceIdentity identity;
        identity.Letter = c.letter;
        identity.Start_In_Boot_Loader = true;
        std::unique_ptr<DeviceModel> device;
        // Only 'M' gets a MotorInterfaceModel; 'U' and 'X' both get a SpeedControlModel. Every
        // device starts in its boot loader.
        if (c.letter == 'M') {
            device = std::make_unique<MotorInterfaceModel>(identity);
        } else {
            device = std::make_unique<SpeedControlModel>(identity);
        }
        PtyBridgeServer server(*device);
        ASSERT_TRUE(server.Open()) << server.Error_Text().toStdString();
        // The temporary directory serves as Start_Dir for both inis and the port claim.
        QTemporaryDir dir;
        {
            // The inner block closes the file, through QFile's destructor, before
            // Load_Hardware_Ini reads it.
            QFile ini(dir.filePath("SPI_Hardware.Ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            QByteArray text = "[Ports]\r\n";
            for (int n = 1; n <= 10; ++n) {
                // Only COM1 leads to the pseudo-terminal. COM2 to COM10 name a file in the
                // directory that is never created.
                const QString path = n == 1 ? server.Slave_Path() : dir.filePath("absent");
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
        // Only the boot-loader kind is registered. The factory is captured by reference so the
        // wizard can ask it for a window later.
        factory.Register(DeviceKind::Boot_Loader, [&](const DeviceWindowContext& context) {
            return Open_Upgrade_Window(context, hardware, factory);
        });
        PortClaim claim(dir.path());
        frmNRV_SPI_InterFace window(state, port_io, comm, clock, factory, claim);
        // Form_Load is expected to find the device on COM1 and open the wizard, which
        // Device_Window then returns.
        window.Form_Load();

        QPointer<QWidget> wizard = window.Device_Window();
        ASSERT_FALSE(wizard.isNull()) << c.letter;
        EXPECT_EQ(wizard->windowTitle(), "CORVEX SPI Upgrader");
        EXPECT_EQ(wizard->findChild<QTextEdit*>("txtUpgdMsg")->toPlainText(),
                  QStringLiteral("Welcome to the:\n     %1 UPGRADER\n     Press NEXT to Continue")
                      .arg(c.name));
        EXPECT_EQ(state.Caller_Kind, c.caller);
        EXPECT_EQ(state.Last_Connected, c.last_connected);
        QLabel* last = window.findChild<QLabel*>("lblSPI_Comm_2");
        // The label shows Last_Connected in capitals, so "Speed Control" reads "SPEED CONTROL".
        EXPECT_EQ(last->text(), QString(c.last_connected).toUpper());
        // Only the unknown family is cancelled. It checks that the main window comes back and
        // still names the boot loader.
        if (c.caller == CallerKind::Main_Window) {
            wizard->findChild<QPushButton*>("Upgd_Cncl")->click();  // Cancel
            EXPECT_FALSE(wizard->isVisible());
            EXPECT_TRUE(window.isVisible()) << "back to the main window";
            EXPECT_EQ(last->text(), "UPGRADE");
            EXPECT_EQ(state.Last_Connected, "UPGRADE");
        }
        // The wizard goes at the end of each pass, and the main window is destroyed as the pass
        // leaves its scope.
        delete wizard.data();
    }
}

}  // namespace
