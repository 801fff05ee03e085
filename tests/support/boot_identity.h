#pragma once

#include <QString>

#include "device_model.h"

// An emulated device of firmware 3.1.05 with the boot loader's serial and
// type number, started in its program or in its boot loader.
inline DeviceIdentity Boot_Identity(char letter, bool in_boot_loader = false) {
    DeviceIdentity id;
    id.Letter = letter;
    id.Version = *FirmwareVersion::From_Text(QStringLiteral("3.1.05"));
    id.Unlock_Code = QStringLiteral("4871203");
    id.Access_Text = QStringLiteral("KVLBOOT");
    id.Serial = QStringLiteral("998877");
    id.Type_Number = QStringLiteral("G2");
    id.Start_In_Boot_Loader = in_boot_loader;
    return id;
}
