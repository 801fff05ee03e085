#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Which I/O addresses raw port access (ioperm, inb, outb) may touch. Only a
// parallel port's registers qualify; anything else at a typed address could
// be a chip set's configuration or reset register.
//
// An address is allowed when
//  - a /proc/ioports entry of a parallel-port driver ("parport0",
//    "parport_pc") covers it,
//  - /proc/ioports lists an entry starting at one of the classic bases
//    (0x278, 0x378, 0x3BC) and the address is one of that port's three
//    registers (base to base + 2), or
//  - it is one of the three registers of a base SPI_Hardware.Ini names.
// Entries listed as 0000-0000 (the kernel hides the addresses from users
// without raw I/O rights) allow nothing.
bool Raw_Port_Allowed(std::uint16_t address, const QString& ioports,
                      const std::vector<std::uint16_t>& ini_bases);

// True when all three registers of the port at base are allowed.
bool Raw_Port_Base_Allowed(std::uint16_t base, const QString& ioports,
                           const std::vector<std::uint16_t>& ini_bases);
