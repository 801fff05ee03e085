#pragma once

#include <QString>

// The codes the emulated boot loader expects: [Upgrade] UnlockCode (seven
// digits) and AccessText (seven printable ASCII characters) of the
// SPI_Hardware.Ini in a folder, which the program sends. Where the file
// has no such key, or a value not of that form, the program sends the
// factory code, and so the device expects that.
struct BootCodes {
    QString Unlock_Code;
    QString Access_Text;
};

BootCodes Read_Boot_Codes(const QString& ini_dir);
