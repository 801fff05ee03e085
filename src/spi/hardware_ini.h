#pragma once

#include <QString>

// SPI_Hardware.Ini in the start directory: which device each COM and LPT
// number stands for, and the boot-loader codes. Read only; never written.
struct HardwareIni {
    // [Ports] COM1..COM10 and LPT1..LPT4; empty where the file has no key.
    QString Com_Path[11];
    QString Lpt_Path[5];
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
