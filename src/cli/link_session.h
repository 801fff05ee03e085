#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "cli/port_choice.h"
#include "spi/hardware_ini.h"
#include "spi/identification.h"
#include "spi/port_claim.h"
#include "spi/port_scan.h"
#include "spi/system_clock.h"

class DelayTimer;
class LinuxPortIo;
class Output;
class QtSerialPort;
class SpiLink;
struct SharedState;

// The link spictl talks through: SPI_Hardware.Ini of the start directory, the
// port backends, the wait timer and the SPI link, and the way to the device:
// the port --port names, or the scan in the main window's order. The port
// the device is found on stays locked for the whole command (one program per
// port); a port another program holds is not used.
class LinkSession {
  public:
    // A chosen port given as a device path stands in for COM1 or LPT1. The
    // port locks go into lock_folder.
    LinkSession(SharedState& state, const std::optional<PortChoice>& choice,
                const QString& lock_folder = PortLock::Default_Folder());
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    SpiLink& Link() { return *link_; }
    const HardwareIni& Hardware() const { return hardware_; }

    // What finding the device gave.
    struct Found {
        int Exit = 0;  // 0, or exit_code::No_Device (the message is out already)
        int Letter = 0;
        IdentifyCells Reply{};
    };
    // The device on the chosen port, or the first one the scan finds; a
    // simulated device (-S ... -M) answers without a port. On failure the
    // main window's texts and advice go to standard error.
    Found Find_Device(const Output& out);

    // Called for every device a listing meets, while the link is on its port.
    using Listing = std::function<void(int letter, const IdentifyCells& reply)>;
    // Probes the chosen port, or scans every port and goes on after each
    // device. Returns the number of devices met.
    int List_Devices(const Output& out, const Listing& listing);

    // "COM1", "LPT2", "LPT 0378" for the current port, and its device file
    // (empty for a raw port address).
    QString Port_Name() const;
    QString Port_Path() const;

  private:
    // Puts the link on the chosen port; false (with the message out) when
    // the port cannot be used.
    bool Use_Chosen_Port(const Output& out);
    // Takes the chosen port's lock; false (with the message out) when
    // another program holds the port.
    bool Hold_Chosen_Port(const Output& out);
    void Calibrate_If_Parallel();
    // The ports in the main window's order, each probed by identification.
    ScanOutcome Scan(ScanView& view, IdentifyCells& reply);
    void No_Device(const Output& out, const ScanOutcome& outcome) const;

    SharedState& state_;
    std::optional<PortChoice> choice_;
    HardwareIni hardware_;
    // Before the port backends: the lock outlives their use of the port.
    PortClaim claim_;
    std::unique_ptr<LinuxPortIo> port_io_;
    std::unique_ptr<QtSerialPort> comm_;
    SystemClock clock_;
    std::unique_ptr<DelayTimer> delay_;
    std::unique_ptr<SpiLink> link_;
};
