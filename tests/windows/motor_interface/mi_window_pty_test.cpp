// The editor against an emulated Motor Interface behind the USB/serial bridge
// on a pseudo-terminal (COM1), through the real serial backend.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "motor_interface_model.h"
#include "pty_bridge_server.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"
#include "windows/motor_interface/frm_motor_interface.h"

namespace {

// For each class letter on firmware 3.0.00, serves a model holding MRC 44 on a pseudo-terminal,
// opens the editor through the real serial port, and checks the status label, that 44 is read, and
// that setting 55 reaches the model with no message.
TEST(MiWindowPty, ReadsAndSetsEachClassThroughTheBridge) {
    for (const char letter : {'M', 'L', 'H', 'l', 'h'}) {
        DeviceIdentity identity;
        identity.Letter = letter;
        identity.Version = *FirmwareVersion::From_Text("3.0.00");
        MotorInterfaceModel model(identity);
        model.Settings().User.MRC = 44;
        // Declared before the window, so it outlives it within each pass.
        PtyBridgeServer server(model);
        ASSERT_TRUE(server.Open()) << server.Error_Text().toStdString();
        HardwareIni hardware;
        hardware.Com_Path[1] = server.Slave_Path();
        QtSerialPort comm(hardware);
        SharedState state;
        // Port index 5 with Com_Path[1] pointing at the pseudo-terminal gives the status
        // "Connected - Comm1" checked below.
        state.Port_Index = 5;
        state.Show_MI_Defaults_Notice = false;
        VirtualPortIo port_io;
        SteppingClock clock;
        DelayTimer delay(state);
        SpiLink link(state, port_io, comm, delay, clock);
        MI_Records records;
        std::vector<QString> messages;

        QPointer<frmMotorInterface> window = new frmMotorInterface(state, link, records);
        window->Dialog_Hooks().Message = [&](const QString& text, const QString&) {
            messages.push_back(text);
        };
        window->show();
        window->Form_Load();
        auto* mrc = window->findChild<QLineEdit*>("txtMRC");
        EXPECT_EQ(window->findChild<QLabel*>("lblCommunications")->text(), "Connected - Comm1")
            << letter;
        EXPECT_EQ(mrc->text(), "44") << letter;
        mrc->setText("55");
        window->findChild<QPushButton*>("cmdMotorInterface_1")->click();
        EXPECT_EQ(model.Settings().User.MRC, 55u) << letter;
        EXPECT_EQ(mrc->text(), "55") << letter;
        EXPECT_TRUE(messages.empty()) << letter;
        // Deleted at the end of each pass, so each letter opens against its own server and model.
        delete window.data();
    }
}

}  // namespace
