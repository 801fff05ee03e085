/*
 * Sets up SharedState on LPT1 at 0x378, a virtual port with the emulated device as its slave, a
 * closed serial port, a stepping clock and the SPI link built from them. A test calls Attach to
 * choose the device's letter and firmware, then Open to build, show and load the editor. Helpers
 * find controls by object name and read their text, visibility and colour. Messages, About
 * requests and defaults notices go to hooks that record or count them.
 */
#pragma once

// The Motor Interface editor on a virtual parallel port (LPT1) with an
// emulated Motor Interface on its lines.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/shared_state.h"
#include "device_requests.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "mark_colours.h"
#include "motor_interface_model.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"
#include "test_texts.h"
#include "windows/common/twips_layout.h"
#include "windows/motor_interface/frm_motor_interface.h"

struct MiMessage {
    QString Text;
    QString Title;
};

class MiWindowTest : public ::testing::Test {
  protected:
    MiWindowTest() {
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        state.App_Version = QStringLiteral("901.0.14");
        state.Start_Dir = start_dir_.path();
        state.Show_MI_Defaults_Notice = false;
        port_io.Set_LPT_Address(1, 0x378);
        // Made here, after port_io, comm, delay and clock exist, and used by every window the test
        // opens.
        link = std::make_unique<SpiLink>(state, port_io, comm, delay, clock);
    }
    ~MiWindowTest() override {
        // The window goes before the slave is detached, with pending events run in between; if a
        // test already deleted it the QPointer is null and deleting null does nothing.
        delete window.data();
        QApplication::processEvents();
        port_io.Attach_Slave(nullptr);
    }

    MotorInterfaceModel& Attach(char letter, const char* version) {
        DeviceIdentity identity;
        identity.Letter = letter;
        identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
        // The old model is detached before it is replaced, so the port never holds a destroyed
        // device.
        port_io.Attach_Slave(nullptr);
        device = std::make_unique<MotorInterfaceModel>(identity);
        port_io.Attach_Slave(device.get());
        return *device;
    }

    frmMotorInterface& Open() {
        window = new frmMotorInterface(state, *link, records);
        // Hooks and the zero write wait are set before show and Form_Load, so the first read
        // already goes through them.
        window->Set_Write_Wait_MSec(0);
        window->Dialog_Hooks().Message = [this](const QString& text, const QString& title) {
            messages.push_back({text, title});
        };
        window->Dialog_Hooks().About = [this] { ++about_shown; };
        window->Dialog_Hooks().Defaults_Notice = [this] { ++defaults_notices; };
        window->show();
        window->Form_Load();
        return *window;
    }

    template <class T = QWidget>
    T* Find(const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
    QString Text(const QString& name) { return Box(name)->text(); }
    // isHidden, not isVisible, so a control counts as shown by its own flag even inside a hidden
    // parent.
    bool Shown(const QString& name) { return !Find(name)->isHidden(); }
    QPushButton* Set_Button() { return Find<QPushButton>("cmdMotorInterface_1"); }
    QRgb Colour(const QString& name) {
        // Masks off alpha, leaving 0xRRGGBB for comparing with constants.
        return Find(name)->palette().color(QPalette::Text).rgb() & 0xFFFFFF;
    }
    int Client_Height() { return twips::Height(window->centralWidget()); }

    // Needs a device from Attach.
    std::vector<QByteArray> Requests(int command) const { return Requests_Of(*device, command); }
    QString Start_Dir() const { return start_dir_.path(); }

    QTemporaryDir start_dir_;
    SharedState state;
    VirtualPortIo port_io;
    ClosedSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    std::unique_ptr<SpiLink> link;
    std::unique_ptr<MotorInterfaceModel> device;
    MI_Records records;
    // A QPointer so a test may delete the window itself and the destructor then sees null.
    QPointer<frmMotorInterface> window;
    std::vector<MiMessage> messages;
    int about_shown = 0;
    int defaults_notices = 0;
};
