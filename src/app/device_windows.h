#pragma once

class DeviceWindowFactory;
struct DeviceRecords;
struct HardwareIni;

// Registers the windows that open when a device answers: the Speed Control
// editor, the Motor Interface editor and the upgrade wizard, each given the
// records it keeps and the SPI_Hardware.Ini the application read at start.
// A kind without an entry here gets a placeholder window.
void Register_Device_Windows(DeviceWindowFactory& factory, DeviceRecords& records,
                             const HardwareIni& hardware);
