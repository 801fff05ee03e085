#pragma once

class DeviceWindowFactory;
class QWidget;
struct DeviceWindowContext;
struct HardwareIni;

// Opens the upgrade wizard for a device answering from its boot loader ("$"),
// its family taken from the context's family letter. When the wizard closes,
// the family's editor opens centred where the wizard was (through the
// factory), or the main window comes back.
QWidget* Open_Upgrade_Window(const DeviceWindowContext& context, const HardwareIni& hardware,
                             const DeviceWindowFactory& factory);
