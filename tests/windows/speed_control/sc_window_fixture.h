/*
 * Builds the Speed Control editor window for tests on a virtual parallel port, with an emulated
 * device attached as the port's slave. The constructor wires the shared state, the port I/O, a
 * closed serial port, a stepping clock and a delay timer into one SpiLink. A test calls Attach,
 * and for old firmware Use_Pre3_Settings, before Open, because the values set on the model are
 * what the window shows once Open has created and loaded it. Open swaps the window's dialog hooks
 * for recorders, so messages, questions and notices are counted instead of shown. The Find helpers
 * look up controls by object name and fail the test when one is missing.
 */
#pragma once

// The Speed Control editor on a virtual parallel port (LPT1) with an
// emulated Speed Control on its lines.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "core/shared_state.h"
#include "device_requests.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "mark_colours.h"
#include "speed_control/sc_image.h"
#include "speed_control_model.h"
#include "spi/clock.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"
#include "test_texts.h"
#include "windows/common/control_kit.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/frm_speed_control.h"

// No serial port: the tests use the parallel port.
using NoSerialPort = ClosedSerialPort;

// A dialog the window asked for, kept instead of shown: its text and its caption.
struct Message {
    QString Text;
    QString Title;
};

class ScWindowTest : public ::testing::Test {
  protected:
    ScWindowTest() {
        // Port 1 at the same base that port_io is given below; the tests expect the status label
        // to read "Connected - LPT1".
        state.Port_Index = 1;
        state.LPT_Base = 0x378;
        state.App_Version = QStringLiteral("901.0.14");
        // SpeedControl.Ini and setup files go to a folder of the test's own.
        state.Start_Dir = start_dir_.path();
        port_io.Set_LPT_Address(1, 0x378);
        // Built in the body once state and port_io are set up; it refers to members declared
        // before it, so those are destroyed after it.
        link = std::make_unique<SpiLink>(state, port_io, comm, delay, clock);
    }
    ~ScWindowTest() override {
        // window is a QPointer, so this is null, and the delete does nothing, when a test already
        // deleted or closed the window; pending events run before the device is detached.
        delete window.data();
        QApplication::processEvents();
        // device is declared after port_io and so is destroyed before it; detaching here leaves
        // port_io with no pointer to a destroyed model.
        port_io.Attach_Slave(nullptr);
    }

    // An emulated Speed Control on the lines: letter, firmware text, drive type.
    SpeedControlModel& Attach(char letter, const char* version, int drive_type = 2) {
        DeviceIdentity identity;
        identity.Letter = letter;
        // The parsed version is dereferenced without a check, so version must be text From_Text
        // accepts, such as "3.1.05" or "2.0".
        identity.Version = *FirmwareVersion::From_Text(QString::fromLatin1(version));
        // Replacing device destroys any earlier model; the next line points port_io at the new
        // one.
        device = std::make_unique<SpeedControlModel>(identity, drive_type);
        port_io.Attach_Slave(device.get());
        return *device;
    }
    // Pre-3 settings that lie inside the old layout's limits.
    void Use_Pre3_Settings() {
        // Needs Attach first, and must run before Open so the window reads these values.
        SpeedControlSettings& s = device->Settings();
        s.ACCL = 2000;
        s.VM = 20000;
        s.VI = 400;
        s.Range = 3;
        s.MSEL = 256;
    }

    frmSpeedControl& Open() {
        // The unlock code comes from the hardware ini in this test's own start folder.
        window = new frmSpeedControl(state, *link, image, held,
                                     Load_Hardware_Ini(state.Start_Dir).Unlock_Code);
        // The hooks go in before show and Form_Load, so dialogs raised while loading are recorded
        // too.
        window->Dialog_Hooks().Message = [this](const QString& text, const QString& title) {
            messages.push_back({text, title});
        };
        window->Dialog_Hooks().About = [this] { ++about_shown; };
        window->Dialog_Hooks().Question = [this](const QString& text, const QString& title) {
            questions.push_back({text, title});
            // Tests set answer_yes before the action that asks.
            return answer_yes;
        };
        window->Dialog_Hooks().Defaults_Notice = [this] { ++defaults_notices; };
        window->Dialog_Hooks().DirChg_Notice = [this] { ++dirchg_notices; };
        window->show();
        window->Form_Load();
        return *window;
    }

    QString Start_Dir() const { return start_dir_.path(); }

    template <class T = QWidget>
    T* Find(const QString& name) {
        // findChild searches all descendants; a missing name fails the test but still returns
        // null, so a caller that goes on must handle it.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
    QString Text(const QString& name) { return Box(name)->text(); }
    QAction* Action(const QString& name) { return Find<QAction>(name); }
    // isHidden reflects the control's own hide state, not whether a parent is visible.
    bool Shown(const QString& name) { return !Find(name)->isHidden(); }
    QPushButton* Set_Button() { return Find<QPushButton>("cmdSpeedControl_1"); }
    // The text colour of a control as RGB (0x0000FF blue, 0xFF0000 red).
    QRgb Colour(const QString& name) {
        // The mask drops the alpha byte so plain RGB constants compare equal.
        return Find(name)->palette().color(QPalette::Text).rgb() & 0xFFFFFF;
    }
    int Window_Height() { return twips::Height(window->centralWidget()); }

    // Needs an attached device.
    std::vector<QByteArray> Requests(int command) const { return Requests_Of(*device, command); }

    // Declared first, so the folder already exists when the constructor body reads its path.
    QTemporaryDir start_dir_;
    SharedState state;
    VirtualPortIo port_io;
    NoSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    std::unique_ptr<SpiLink> link;
    std::unique_ptr<SpeedControlModel> device;
    SC_Image image;
    SC_Held held;
    // Turns null by itself once the window is deleted, which the tests use to see that closing
    // destroyed it.
    QPointer<frmSpeedControl> window;
    std::vector<Message> messages;
    int about_shown = 0;
    std::vector<Message> questions;
    bool answer_yes = false;
    int defaults_notices = 0;
    int dirchg_notices = 0;
};
