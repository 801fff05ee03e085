#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// SPI_Hardware.Ini in the start directory: which device each COM and LPT
// number stands for, and the boot-loader codes. Read only; never written.
struct HardwareIni {
    // [Ports] COM1..COM10 and LPT1..LPT4; empty where the file has no key.
    QString Com_Path[11];
    QString Lpt_Path[5];
    // [Ports] RawLPT: base addresses of parallel ports the system does not
    // list, which raw port access may reach all the same. Hexadecimal, "0x"
    // optional, several separated by commas or spaces ("0x2F8, 3E8");
    // anything else in the list is ignored.
    std::vector<std::uint16_t> Raw_Lpt_Bases;
    // [Upgrade] UnlockCode (seven decimal digits) and AccessText (seven ASCII
    // characters). Never logged or shown.
    QString Unlock_Code;
    QString Access_Text;
};

// The factory boot-loader codes, used where the file has no key.
QString Factory_Unlock_Code();
QString Factory_Access_Text();

// Reads the file (missing file or keys: empty paths and the factory codes).
HardwareIni Load_Hardware_Ini(const QString& start_dir);
