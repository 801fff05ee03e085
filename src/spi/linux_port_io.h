#pragma once

#include <QString>
#include <map>
#include <set>
#include <vector>

#include "spi/port_io.h"

struct HardwareIni;

// Parallel-port registers on Linux. A port known to the kernel is reached
// through its ppdev device (/dev/parportN, claimed once and kept until the
// object goes away); its base address comes from
// /proc/sys/dev/parport/parportN/base-addr. An address that belongs to no
// such port is written with raw port I/O, but only when it is a parallel
// port's register by Raw_Port_Allowed (the system's /proc/ioports list and
// SPI_Hardware.Ini's RawLPT) and the process is allowed to; otherwise the
// access fails without touching the address.
class LinuxPortIo : public PortIo {
  public:
    // LPT n is the device the file maps it to, else /dev/parport(n-1). The
    // two roots and the I/O port list are there so tests can stand in their
    // own trees.
    explicit LinuxPortIo(const HardwareIni& ini,
                         QString proc_root = QStringLiteral("/proc/sys/dev/parport"),
                         QString dev_root = QStringLiteral("/dev"),
                         QString ioports_file = QStringLiteral("/proc/ioports"));
    ~LinuxPortIo() override;
    LinuxPortIo(const LinuxPortIo&) = delete;
    LinuxPortIo& operator=(const LinuxPortIo&) = delete;

    bool Outp(std::uint16_t address, std::uint8_t value) override;
    std::optional<std::uint8_t> Inp(std::uint16_t address) override;
    std::uint16_t GetLPTPortAddress(int lpt_number) override;
    bool IsWinNT() override;

    QString Lpt_Device(int lpt_number) const override;
    QString Lpt_Device_At(std::uint16_t base) override;
    // A port the kernel's ppdev devices know, or one raw access may reach.
    bool Port_Permitted(std::uint16_t base) override;

  private:
    struct Device {
        int fd = -1;
        bool failed = false;
    };

    // The ppdev device whose register the address is, and the register
    // (0 data, 1 status, 2 control); empty path when none.
    QString Device_For(std::uint16_t address, int* reg);
    // Opens and claims the device once; -1 when that is not possible.
    int Claimed_Fd(const QString& path);
    std::uint16_t Base_Address(int parport_number) const;
    bool Raw_Allowed(std::uint16_t address);
    // The system's I/O port list, read once until the ports are asked again.
    const QString& Io_Ports();

    QString lpt_path_[5];
    QString proc_root_;
    QString dev_root_;
    QString ioports_file_;
    std::vector<std::uint16_t> raw_bases_;  // SPI_Hardware.Ini RawLPT
    QString ioports_;
    bool ioports_read_ = false;
    std::map<std::uint16_t, QString> known_bases_;  // base address -> device
    std::map<std::uint16_t, QString> proc_bases_;   // every port the kernel lists
    bool proc_scanned_ = false;
    std::map<QString, Device> devices_;
    std::set<std::uint16_t> raw_allowed_;
    std::set<std::uint16_t> raw_denied_;
};
