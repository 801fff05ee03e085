/*
 * Builds the connection window lazily on doubles of the serial and parallel ports, the clock, the
 * device-window factory and a port claim kept in its own temporary folder, with a temporary start
 * directory. A test sets up these members first and then calls Window() or a helper that calls it;
 * the first call fixes what the window is built on. The access check handed to the window refuses
 * any path listed in refused_paths. The destructor deletes the window and runs pending events
 * before the other members go.
 */
#pragma once

// A main window on port doubles, started in a temporary directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "spi/port_claim.h"
#include "spi/spi_slave.h"
#include "spi/virtual_port_io.h"
#include "windows/common/device_window_factory.h"
#include "windows/connection/frm_nrv_spi_interface.h"

// A device on the parallel-port lines that answers the identification with
// one letter in cell 1.
class LetterSlave : public SpiSlave {
  public:
    explicit LetterSlave(std::uint8_t letter) : letter_(letter) {}
    void Begin_Transaction() override { position_ = 0; }
    // Begin_Transaction resets the count and each byte received advances it, so byte 0 gives 0x13,
    // byte 1 the letter and every later byte 0x13 again.
    std::uint8_t Next_Out_Byte() override { return position_ == 1 ? letter_ : 0x13; }
    void Byte_In(std::uint8_t) override { ++position_; }
    void End_Transaction() override {}

  private:
    std::uint8_t letter_;
    int position_ = 0;
};

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        state.Start_Dir = dir.path();
        state.App_Version = "901.0.14";
        port_io.Set_LPT_Address(1, 0);  // no parallel port unless a test adds one
    }
    ~MainWindowTest() override {
        // The window goes first, and queued events run while the state, ports and claim it was
        // built on still exist; the members are destroyed after this body, in reverse order.
        window.reset();
        QApplication::processEvents();
    }

    frmNRV_SPI_InterFace& Window() {
        // Built on first use so a test can change state and port_io before the window reads them;
        // later calls return the same window.
        if (!window) {
            window =
                std::make_unique<frmNRV_SPI_InterFace>(state, port_io, comm, clock, factory, claim);
            window->Set_Access_Check(
                [this](const QString& path) { return refused_paths.contains(path); });
        }
        return *window;
    }
    QString Label(int i) {
        // Finds lblSPI_Comm_<i> by object name, e.g. i = 2 finds lblSPI_Comm_2.
        return Window().findChild<QLabel*>(QStringLiteral("lblSPI_Comm_%1").arg(i))->text();
    }
    QLabel* Label_Widget(int i) {
        return Window().findChild<QLabel*>(QStringLiteral("lblSPI_Comm_%1").arg(i));
    }
    QAction* Action(const QString& name) { return Window().findChild<QAction*>(name); }
    QStringList Checked_Entries() {
        QStringList names;
        // Collects the object names of every checked action, in findChildren order.
        for (QAction* action : Window().findChildren<QAction*>()) {
            if (action->isChecked()) {
                names << action->objectName();
            }
        }
        return names;
    }
    QString Ini_Path() const { return dir.filePath("SPI_Interface.Ini"); }
    // How a port this test process holds is said to be in use.
    static QString Held_Here() {
        // Built from the executable name, read through the /proc/self/exe link, and this process
        // id, e.g. "in use by app_tests (process 4321)".
        return QStringLiteral("in use by %1 (process %2)")
            .arg(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).fileName())
            .arg(::getpid());
    }

    QTemporaryDir dir;
    SharedState state;
    VirtualPortIo port_io;
    FakeSerialPort comm;
    SteppingClock clock;
    DeviceWindowFactory factory;
    QStringList refused_paths;
    QTemporaryDir lock_folder;
    // lock_folder is declared before claim, so the folder exists when claim is built from its
    // path.
    PortClaim claim{lock_folder.path()};
    std::unique_ptr<frmNRV_SPI_InterFace> window;
};
