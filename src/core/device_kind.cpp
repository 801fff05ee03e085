/*
 * Maps a device's identification letter to a DeviceKind, and a kind to the name it is shown under.
 * The letters are case-sensitive, so 'm' is None while 'l' and 'h' are Motor Interface.
 */
#include "core/device_kind.h"

DeviceKind Device_Kind_Of(int letter) {
    switch (letter) {
        case 'M':
        case 'H':
        case 'L':
        case 'l':
        case 'h':
            return DeviceKind::Motor_Interface;
        case 'U':
        case 'u':
        case 'S':
        case 's':
            return DeviceKind::Speed_Control;
        case '$':
            return DeviceKind::Boot_Loader;
        default:
            return DeviceKind::None;
    }
}

// None, and any value outside the enum, is shown as "Unknown".
QString Device_Kind_Name(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Motor_Interface:
            return QStringLiteral("Motor Interface");
        case DeviceKind::Speed_Control:
            return QStringLiteral("Speed Control");
        case DeviceKind::Boot_Loader:
            return QStringLiteral("UPGRADE");
        case DeviceKind::None:
            break;
    }
    return QStringLiteral("Unknown");
}
