// The editor against an emulated Speed Control behind the USB/serial bridge
// on a pseudo-terminal (COM1), through the real serial backend.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/shared_state.h"
#include "pty_bridge_server.h"
#include "pty_far_end.h"
#include "sc_window_fixture.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"

namespace {

// A device that can be switched off: then it drives nothing and the bridge
// answers with an empty reply, which reads as a lost device.
class SwitchedDevice : public SpiSlave {
  public:
    // Only a reference is kept, so the wrapped device must outlive this object.
    explicit SwitchedDevice(SpiSlave& device) : device_(device) {}
    // While false, all four calls are dropped and every byte sent back is 0.
    bool On = true;

    void Begin_Transaction() override {
        if (On) {
            device_.Begin_Transaction();
        }
    }
    std::uint8_t Next_Out_Byte() override { return On ? device_.Next_Out_Byte() : 0; }
    void Byte_In(std::uint8_t value) override {
        if (On) {
            device_.Byte_In(value);
        }
    }
    void End_Transaction() override {
        if (On) {
            device_.End_Transaction();
        }
    }

  private:
    SpiSlave& device_;
};

// A Speed Control 3.1.05 behind the bridge on COM1 and the editor, open.
class ScWindowPty : public ::testing::Test {
  protected:
    // From_Text's result is dereferenced without a check, so "3.1.05" must parse.
    static DeviceIdentity Identity() {
        DeviceIdentity identity;
        identity.Letter = 'U';
        identity.Version = *FirmwareVersion::From_Text("3.1.05");
        return identity;
    }

    // Paced, the bridge answers after a wait as a real one does.
    void Open(bool paced) {
        server.Set_Paced(paced);
        ASSERT_TRUE(server.Open()) << server.Error_Text().toStdString();
        hardware.Com_Path[1] = server.Slave_Path();
        comm = std::make_unique<QtSerialPort>(hardware);
        state.Port_Index = 5;
        link = std::make_unique<SpiLink>(state, port_io, *comm, delay, clock);
        window = new frmSpeedControl(state, *link, image, held,
                                     Load_Hardware_Ini(state.Start_Dir).Unlock_Code);
        // Messages are collected instead of shown, so the tests can expect none, or count them.
        window->Dialog_Hooks().Message = [this](const QString& text, const QString&) {
            messages.push_back(text);
        };
        window->show();
        window->Form_Load();
    }
    // The QPointer is null if the window is already gone, and deleting null does nothing. The
    // window is deleted here, before any member it refers to is destroyed.
    ~ScWindowPty() override { delete window.data(); }

    // The order of declaration is the order of construction: model, then the SwitchedDevice
    // wrapping it, then the server wrapping that. state comes before delay, which takes it.
    SpeedControlModel model{Identity()};
    SwitchedDevice device{model};
    PtyBridgeServer server{device};
    HardwareIni hardware;
    std::unique_ptr<QtSerialPort> comm;
    SharedState state;
    VirtualPortIo port_io;
    SteppingClock clock;
    DelayTimer delay{state};
    std::unique_ptr<SpiLink> link;
    SC_Image image;
    SC_Held held;
    std::vector<QString> messages;
    QPointer<frmSpeedControl> window;
};

// The model's VM is set before Open so that the first read shows it. The click is expected to
// write 50000 to the model and leave the box at 50000 afterwards.
TEST_F(ScWindowPty, ReadsAndSetsThroughTheBridge) {
    model.Settings().VM = 40000;
    Open(false);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->findChild<QLabel*>("lblCommunications")->text(), "Connected - COMM1");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtG7T_VM")->text(), "40000");

    window->findChild<QLineEdit*>("txtG7T_VM")->setText("50000");
    window->findChild<QPushButton*>("cmdSpeedControl_1")->click();
    EXPECT_EQ(model.Settings().VM, 50000u);
    EXPECT_EQ(window->findChild<QLineEdit*>("txtG7T_VM")->text(), "50000");
    EXPECT_TRUE(messages.empty());
}

// The editor closed while a Recall waits for a device that stopped answering:
// the closed window shows no "Could not reconnect" afterwards.
TEST_F(ScWindowPty, ClosingDuringAFailingRecallShowsNoMessage) {
    // Paced answers make the read wait, which gives the poll timer a chance to fire while the
    // Recall is inside that wait.
    Open(true);
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(state.Connected);

    device.On = false;
    bool closed = false;
    QTimer poll;
    // A zero interval fires on every pass of the event loop. The lambda closes the window only
    // once the link reports Busy.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!link->Busy()) {
            return;  // not yet inside the read's wait
        }
        poll.stop();
        window->close();
        closed = true;
    });
    poll.start();
    window->findChild<QAction*>("mnuRecall")->trigger();

    // closed must already be true when trigger returns, so the close happened inside the Recall's
    // wait.
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    // After close the window still exists but is hidden. Only handling the posted DeferredDelete
    // events destroys it, and then the QPointer turns null.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A bridge whose answers the test may spoil on their way back: the device
// behind it answers every packet in full, and the line hands over what
// Spoil makes of it.
class SpoilingBridge {
  public:
    // The request's length is at byte 2 and the request follows from byte 3. For a byte 2 of 4,
    // bytes 3 to 6 are sent. The cast to unsigned char keeps lengths above 127 from going
    // negative. One byte is taken out before each byte goes in, so the reply is exactly as long as
    // the request.
    explicit SpoilingBridge(SpiSlave& device) : device_(device) {
        far_.on_packet = [this](const QByteArray& packet) {
            const QByteArray request = packet.mid(3, static_cast<unsigned char>(packet[2]));
            QByteArray reply;
            device_.Begin_Transaction();
            for (const char byte : request) {
                reply.append(static_cast<char>(device_.Next_Out_Byte()));
                device_.Byte_In(static_cast<std::uint8_t>(byte));
            }
            device_.End_Transaction();
            const QByteArray answer = Bridge_Answer(reply);
            // An empty Spoil hands over the bridge's answer unchanged.
            far_.Write(Spoil ? Spoil(answer) : answer);
        };
    }
    bool Ok() const { return far_.Ok(); }
    QString Path() const { return far_.Path(); }

    std::function<QByteArray(const QByteArray& answer)> Spoil;

  private:
    SpiSlave& device_;
    PtyFarEnd far_;
};

// The same chain as ScWindowPty is built by hand, with SpoilingBridge in place of PtyBridgeServer.
TEST(ScWindowPtySpoiled, ASpoiledAnswerShowsNothingOfIt) {
    DeviceIdentity identity;
    identity.Letter = 'U';
    identity.Version = *FirmwareVersion::From_Text("3.1.05");
    SpeedControlModel device(identity);
    device.Settings().VM = 40000;
    SpoilingBridge bridge(device);
    ASSERT_TRUE(bridge.Ok());

    HardwareIni hardware;
    hardware.Com_Path[1] = bridge.Path();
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
    auto* status = window->findChild<QLabel*>("lblCommunications");
    auto* vm = window->findChild<QLineEdit*>("txtG7T_VM");
    auto* recall = window->findChild<QAction*>("mnuRecall");
    ASSERT_EQ(status->text(), "Connected - COMM1");
    ASSERT_EQ(vm->text(), "40000");

    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> spoil;
    };
    // A 20-byte answer, for example, becomes 10 bytes, then 18, then 23. The last two cases keep
    // the length and replace every byte.
    const Case cases[] = {
        {"cut short", [](const QByteArray& a) { return a.left(a.size() / 2); }},
        {"without its trailer", [](const QByteArray& a) { return a.left(a.size() - 2); }},
        {"padded", [](const QByteArray& a) { return a + QByteArray(3, '\0'); }},
        {"a stream of 0x55", [](const QByteArray& a) { return QByteArray(a.size(), 0x55); }},
        {"garbage", [](const QByteArray& a) { return QByteArray(a.size(), '\xA7'); }},
    };
    // The device's VM changes before the spoiled Recalls. Each Recall must show "Disconnected" and
    // exactly one message, and must leave the box, the image and the firmware text at what the
    // first whole read gave.
    device.Settings().VM = 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one is per Recall.
        messages.clear();
        bridge.Spoil = c.spoil;
        recall->trigger();
        EXPECT_EQ(status->text(), "Disconnected");
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(vm->text(), "40000");
        EXPECT_EQ(state.Firmware_Version_Text, "3.1.05");
        EXPECT_EQ(image.VM, 40000);
    }
    // Whole answers again: the device's setting shows.
    bridge.Spoil = nullptr;
    // After five spoiled Recalls, one whole answer reconnects and shows the device's new value.
    recall->trigger();
    EXPECT_EQ(status->text(), "Connected - COMM1");
    EXPECT_EQ(vm->text(), "60000");
    delete window.data();
}

}  // namespace
