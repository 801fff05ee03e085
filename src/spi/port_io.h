#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Byte access to the registers of a PC parallel port. Every operation can
// fail (no port, no permission); the callers absorb the failure and go on.
class PortIo {
  public:
    virtual ~PortIo() = default;

    // Writes one byte to an I/O address at once; false when the write failed.
    virtual bool Outp(std::uint16_t address, std::uint8_t value) = 0;
    // Reads the current state of an I/O address; nothing when the read failed.
    virtual std::optional<std::uint8_t> Inp(std::uint16_t address) = 0;
    // Base address of LPT1..LPT4, 0 when that port does not exist.
    virtual std::uint16_t GetLPTPortAddress(int lpt_number) = 0;
    // True on a pre-emptive multitasking system.
    virtual bool IsWinNT() = 0;
    // Whether the registers of a port at base may be reached at all: false
    // for an address this system does not have a parallel port at, where no
    // access is made.
    virtual bool Port_Permitted(std::uint16_t base) {
        (void)base;
        return true;
    }
    // The device file LPT n stands for, empty when there is none to name.
    virtual QString Lpt_Device(int lpt_number) const {
        (void)lpt_number;
        return QString();
    }
    // The device file of the parallel port whose base address this is,
    // empty when the system has none there.
    virtual QString Lpt_Device_At(std::uint16_t base) {
        (void)base;
        return QString();
    }
};
