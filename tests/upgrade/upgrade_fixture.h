#pragma once

// An emulated device behind the SPI link for the upgrade tests: on a
// virtual parallel port (no waits), or behind the USB/serial bridge on a
// pseudo-terminal through the real serial backend. The boot-loader waits are
// recorded; on the pseudo-terminal they are really waited, the erase and the
// restart shortened.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "boot_identity.h"
#include "core/link_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "motor_interface_model.h"
#include "pty_bridge_server.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"
#include "upgrade/boot_loader_link.h"
#include "upgrade/upgrade_progress.h"

// The device as given, but the frame whose text is `Text` arrives with a
// wrong checksum, as after line noise: the boot loader refuses it.
class NoisyLine : public SpiSlave {
  public:
    explicit NoisyLine(SpiSlave& device) : device_(device) {}
    QByteArray Text;  // empty: nothing is altered

    void Begin_Transaction() override {
        seen_.clear();
        device_.Begin_Transaction();
    }
    std::uint8_t Next_Out_Byte() override { return device_.Next_Out_Byte(); }
    void Byte_In(std::uint8_t value) override {
        if (!Text.isEmpty() && seen_ == '\x80' + Text) {
            value ^= 1;  // the checksum byte
        }
        seen_.append(static_cast<char>(value));
        device_.Byte_In(value);
    }
    void End_Transaction() override { device_.End_Transaction(); }

  private:
    SpiSlave& device_;
    QByteArray seen_;
};

// Keeps what the upgrade shows; aborts or closes when told.
class RecordingProgress : public UpgradeProgress {
  public:
    struct Shown {
        double Percent;
        QString Label;
    };
    std::vector<Shown> Progress;
    std::vector<std::pair<UpgradeMessage, QString>> Messages;
    bool Aborted = false;
    bool Closed = false;
    int Calls_After_Closing = 0;
    // Called on every progress update (to abort in the middle).
    std::function<void(const Shown&)> On_Progress;

    void Show_Progress(double percent, const QString& label) override {
        Calls_After_Closing += Closed ? 1 : 0;
        Progress.push_back({percent, label});
        if (On_Progress) {
            On_Progress(Progress.back());
        }
    }
    void Show_Message(UpgradeMessage kind, const QString& text) override {
        Calls_After_Closing += Closed ? 1 : 0;
        Messages.emplace_back(kind, text);
    }
    bool Is_Aborted() override { return Aborted; }
    bool Is_Closed() override { return Closed; }
    QString Last_Label() const { return Progress.empty() ? QString() : Progress.back().Label; }
};

inline std::unique_ptr<DeviceModel> Make_Model(const DeviceIdentity& id) {
    if (QByteArray("MLHlh").contains(id.Letter)) {
        return std::make_unique<MotorInterfaceModel>(id);
    }
    return std::make_unique<SpeedControlModel>(id);
}

class UpgradeLinkTest : public ::testing::Test {
  protected:
    UpgradeLinkTest() {
        codes.Unlock_Code = QStringLiteral("4871203");
        codes.Access_Text = QStringLiteral("KVLBOOT");
    }
    ~UpgradeLinkTest() override { port_io.Attach_Slave(nullptr); }

    // The device on the virtual parallel port (LPT1); waits return at once.
    DeviceModel& Attach(char letter, bool in_boot_loader) {
        return Attach(Boot_Identity(letter, in_boot_loader));
    }
    DeviceModel& Attach(const DeviceIdentity& id) {
        device = Make_Model(id);
        line = std::make_unique<NoisyLine>(*device);
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        port_io.Set_LPT_Address(1, 0x378);
        port_io.Attach_Slave(line.get());
        link = std::make_unique<SpiLink>(state, port_io, closed_comm, delay, clock);
        boot = std::make_unique<BootLoaderLink>(*link, codes, [this](std::int32_t ms) {
            waits.push_back(ms);
            if (On_Wait) {
                On_Wait(ms);
            }
        });
        return *device;
    }

    // The device behind the bridge on a pseudo-terminal (COM1, unpaced);
    // waits run on the delay timer, the erase and restart shortened to 20 ms.
    DeviceModel& Attach_On_Pty(const DeviceIdentity& id) {
        device = Make_Model(id);
        line = std::make_unique<NoisyLine>(*device);
        server = std::make_unique<PtyBridgeServer>(*line);
        server->Set_Paced(false);
        EXPECT_TRUE(server->Open()) << server->Error_Text().toStdString();
        hardware = codes;
        hardware.Com_Path[1] = server->Slave_Path();
        comm = std::make_unique<QtSerialPort>(hardware);
        comm->Set_CommPort(1);
        state.Port_Index = 5;
        link = std::make_unique<SpiLink>(state, port_io, *comm, delay, clock);
        boot = std::make_unique<BootLoaderLink>(*link, codes, [this](std::int32_t ms) {
            waits.push_back(ms);
            if (On_Wait) {
                On_Wait(ms);
            }
            const bool long_wait =
                ms == BootLoaderLink::Erase_Wait || ms == BootLoaderLink::Restart_Wait;
            delay.Delay_MSec(long_wait ? 20 : ms);
        });
        return *device;
    }

    // The command texts of the boot-loader frames (0x80) the device saw,
    // but the access text.
    std::vector<QByteArray> Frames() const {
        std::vector<QByteArray> texts;
        for (const Transaction& t : device->Transactions()) {
            if (static_cast<std::uint8_t>(t.Request[0]) == 0x80 && t.Request.size() > 5 &&
                !t.Carries_Secret) {
                texts.push_back(t.Request.mid(1, t.Request.size() - 5));
            }
        }
        return texts;
    }
    int Count_Of(std::uint8_t command) const {
        int n = 0;
        for (const Transaction& t : device->Transactions()) {
            n += static_cast<std::uint8_t>(t.Request[0]) == command ? 1 : 0;
        }
        return n;
    }

    HardwareIni codes;
    HardwareIni hardware;
    LinkState state;
    VirtualPortIo port_io;
    ClosedSerialPort closed_comm;
    SteppingClock clock;
    DelayTimer delay{state};
    std::unique_ptr<DeviceModel> device;
    std::unique_ptr<NoisyLine> line;
    std::unique_ptr<PtyBridgeServer> server;
    std::unique_ptr<QtSerialPort> comm;
    std::unique_ptr<SpiLink> link;
    std::unique_ptr<BootLoaderLink> boot;
    std::vector<int> waits;
    std::function<void(int)> On_Wait;
    QTemporaryDir dir;
};
