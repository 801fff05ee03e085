/*
 * Fills the device-window factory with one opener per device kind, each a lambda that keeps
 * references to the records, the hardware settings or the factory itself, so these must outlive
 * the factory's use of them.
 */
#include "app/device_windows.h"

#include "app/device_records.h"
#include "spi/hardware_ini.h"
#include "windows/common/device_window_factory.h"
#include "windows/motor_interface/open_motor_interface.h"
#include "windows/speed_control/open_speed_control.h"
#include "windows/upgrade/open_upgrade.h"

void Register_Device_Windows(DeviceWindowFactory& factory, DeviceRecords& records,
                             const HardwareIni& hardware) {
    // One line per device window; kinds without one get a placeholder.
    factory.Register(DeviceKind::Speed_Control,
                     [&records, &hardware](const DeviceWindowContext& c) {
                         return Open_Speed_Control_Window(
                             c, records.SC_Record, records.SC_Held_Record, hardware.Unlock_Code);
                     });
    factory.Register(DeviceKind::Motor_Interface, [&records](const DeviceWindowContext& c) {
        return Open_Motor_Interface_Window(c, records.MI_Record);
    });
    // The boot loader's opener captures the factory itself, which it hands on to the upgrade
    // window.
    factory.Register(DeviceKind::Boot_Loader, [&hardware, &factory](const DeviceWindowContext& c) {
        return Open_Upgrade_Window(c, hardware, factory);
    });
}
