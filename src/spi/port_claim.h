#pragma once

#include <QString>
#include <memory>

#include "spi/port_lock.h"

class PortIo;
class SerialPort;
struct LinkState;

// The lock of the port a link works on. The program takes it before anything
// is sent on a port and keeps it while it works there; going to another
// port lets go of the one before, and so does the end of the program.
class PortClaim {
  public:
    explicit PortClaim(QString folder = PortLock::Default_Folder());
    ~PortClaim();
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;

    // Holds the lock of device_file, letting go of the port held before
    // (nothing is let go when it is the same device). False when another
    // process holds it: nothing is held then, and Holder() tells who. A port
    // without a device file (raw port access) has no lock and passes.
    bool Hold(const QString& device_file);
    void Let_Go();

    // The device file held, links resolved; empty when none is.
    QString Held_Device() const;
    // The holder that refused the last Hold.
    const PortHolder& Holder() const { return holder_; }

  private:
    QString folder_;
    std::unique_ptr<PortLock> lock_;
    PortHolder holder_;
};

// The device file of the port the link state names: COM n's serial device,
// LPT n's parallel-port device, the parallel-port device a non-standard
// address belongs to. Empty when the port has none.
QString Port_Device_File(const LinkState& link, PortIo& port_io, const SerialPort& comm);
