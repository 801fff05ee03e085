#pragma once

#include <QString>
#include <memory>

#include "app/device_records.h"
#include "core/shared_state.h"
#include "spi/hardware_ini.h"
#include "spi/port_claim.h"
#include "spi/system_clock.h"
#include "spi/trace_file.h"
#include "windows/common/device_window_factory.h"

class LinuxPortIo;
class QtSerialPort;
class frmNRV_SPI_InterFace;

// Owns what lives for the whole run: the shared state, the port backends,
// the lock of the port in use, the clock, the held device records, the
// device-window factory and the main window. Everything else gets them by
// reference.
class SpiApplication {
  public:
    // Applies the switches of the argument text and records the start
    // directory and the application version.
    // trace_path: the file every SPI transaction is written to (empty: none).
    SpiApplication(const QString& argument_text, const QString& trace_path);
    ~SpiApplication();
    SpiApplication(const SpiApplication&) = delete;
    SpiApplication& operator=(const SpiApplication&) = delete;

    // Loads the main window (which scans the ports) and runs until it has
    // been closed. Returns the exit code.
    int Run();

  private:
    SharedState state_;
    QString trace_path_;
    // Before the main window and its link, which writes to it.
    TraceFile trace_;
    HardwareIni hardware_;
    // Before the port backends: the lock outlives their use of the port.
    PortClaim claim_;
    std::unique_ptr<LinuxPortIo> port_io_;
    std::unique_ptr<QtSerialPort> comm_;
    SystemClock clock_;
    DeviceRecords records_;
    DeviceWindowFactory factory_;
    std::unique_ptr<frmNRV_SPI_InterFace> main_window_;
};
