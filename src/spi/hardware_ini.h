#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class IniDocument;

// SPI_Hardware.Ini: which device each COM and LPT number stands for, and the
// boot-loader codes. Read only; never written. The file in the start
// directory counts; without one there, the administrator's file in
// /etc/spi-interface/ serves every user.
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

// The folder that holds the file for every user.
inline const QString System_Hardware_Ini_Dir = QStringLiteral("/etc/spi-interface");

// The file that is read: SPI_Hardware.Ini in start_dir when it exists, else
// the one in system_dir when that exists, else an empty path (no file).
QString Hardware_Ini_Path(const QString& start_dir,
                          const QString& system_dir = System_Hardware_Ini_Dir);

// Reads that file whole (missing file or keys: empty paths and the factory
// codes); the two files are never mixed.
HardwareIni Load_Hardware_Ini(const QString& start_dir,
                              const QString& system_dir = System_Hardware_Ini_Dir);
// The settings a read file holds.
HardwareIni Hardware_Ini_From(const IniDocument& file);
