// The editor against an emulated Speed Control behind the USB/serial bridge
// on a pseudo-terminal (COM1), through the real serial backend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/shared_state.h"
#include "pty_bridge_server.h"
#include "sc_window_fixture.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"

namespace {

TEST(ScWindowPty, ReadsAndSetsThroughTheBridge) {
    DeviceIdentity identity;
    identity.Letter = 'U';
    identity.Version = *FirmwareVersion::From_Text("3.1.05");
    SpeedControlModel device(identity);
    device.Settings().VM = 40000;
    PtyBridgeServer server(device);
    server.Set_Paced(false);
    ASSERT_TRUE(server.Open()) << server.Error_Text().toStdString();

    HardwareIni hardware;
    hardware.Com_Path[1] = server.Slave_Path();
    QtSerialPort comm(hardware);
    SharedState state;
    state.Port_Index = 5;
    VirtualPortIo port_io;
    SteppingClock clock;
    DelayTimer delay(state);
    SpiLink link(state, port_io, comm, delay, clock);
    SC_Image image;
    SC_Held held;
    std::vector<QString> messages;

    QPointer<frmSpeedControl> window = new frmSpeedControl(
        state, link, image, held, Load_Hardware_Ini(state.Start_Dir).Unlock_Code);
    window->Dialog_Hooks().Message = [&](const QString& text, const QString&) {
        messages.push_back(text);
    };
    window->show();
    window->Form_Load();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->findChild<QLabel*>("lblCommunications")->text(), "Connected - COMM1");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtG7T_VM")->text(), "40000");

    window->findChild<QLineEdit*>("txtG7T_VM")->setText("50000");
    window->findChild<QPushButton*>("cmdSpeedControl_1")->click();
    EXPECT_EQ(device.Settings().VM, 50000u);
    EXPECT_EQ(window->findChild<QLineEdit*>("txtG7T_VM")->text(), "50000");
    EXPECT_TRUE(messages.empty());
    delete window.data();
}

}  // namespace
