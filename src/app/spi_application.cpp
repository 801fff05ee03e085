/*
 * Wires the application together. The constructor fixes defaults, applies the switches and builds
 * the port backends from the hardware settings read in the start directory. Run creates the main
 * window, hooks up the optional trace and the exit paths, and enters the event loop. The main
 * window is loaded from a zero-delay timer, so Form_Load runs inside the loop.
 */
#include "app/spi_application.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include "app/device_windows.h"
#include "app/exit_hook.h"
#include "core/app_version.h"
#include "core/command_line.h"
#include "spi/linux_port_io.h"
#include "spi/present_ports.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "windows/connection/frm_nrv_spi_interface.h"

SpiApplication::SpiApplication(const QString& argument_text, const QString& trace_path)
    : trace_path_(trace_path) {
    // Defaults come first so that the switches applied next can override them.
    state_.SC_Drive_Type = 2;
    state_.Show_AD_Debug = false;
    state_.Show_PWM_View = false;
    state_.Version_Forced = false;
    Apply_Switches(state_, state_, argument_text);
    state_.Start_Dir = QDir::currentPath();
    state_.App_Version = App_Version_Text();

    hardware_ = Load_Hardware_Ini(state_.Start_Dir);
    port_io_ = std::make_unique<LinuxPortIo>(hardware_);
    comm_ = std::make_unique<QtSerialPort>(hardware_);
    Register_Device_Windows(factory_, records_, hardware_);
}

SpiApplication::~SpiApplication() {
    // The trace observer is detached before the window and its link go away.
    if (main_window_) {
        main_window_->Link().Remove_Observer(&trace_);
    }
    main_window_.reset();  // before the ports it uses
}

int SpiApplication::Run() {
    // The application quits only through Window_Unloaded below, not when the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    main_window_ =
        std::make_unique<frmNRV_SPI_InterFace>(state_, *port_io_, *comm_, clock_, factory_, claim_);
    main_window_->Set_Port_List_Source([this] { return Present_Ports(hardware_); });
    // An empty path means no trace; a file that cannot be opened is reported and the run goes on.
    if (!trace_path_.isEmpty()) {
        if (trace_.Open(trace_path_)) {
            main_window_->Link().Add_Observer(&trace_);
        } else {
            QMessageBox::warning(nullptr, QString::fromLatin1(App_Title),
                                 QStringLiteral("The trace file %1 cannot be written: %2\n"
                                                "The program runs without a trace.")
                                     .arg(trace_path_, trace_.Error_Text()));
        }
    }
    // Quit once the handler that closed the window has returned.
    QObject::connect(main_window_.get(), &frmNRV_SPI_InterFace::Window_Unloaded, qApp,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, main_window_.get(), [this] {
        main_window_->Form_Load();
        if (Exit_When_Ready_Requested()) {
            Exit_When_Ready(*main_window_, state_);
        }
    });
    Install_Exit_Hook(*main_window_, state_);
    return QApplication::exec();
}
