#include "app/device_windows.h"

#include "windows/connection/device_window_factory.h"

void Register_Device_Windows(DeviceWindowFactory& factory) {
    // One line per device window, for example:
    // factory.Register(DeviceKind::Speed_Control, &Open_Speed_Control);
    (void)factory;
}
