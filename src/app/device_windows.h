#pragma once

class DeviceWindowFactory;

// Registers the windows that open when a device answers: the Speed Control
// editor, the Motor Interface editor and the upgrade wizard. A kind without
// an entry here gets a placeholder window.
void Register_Device_Windows(DeviceWindowFactory& factory);
