#pragma once

#include <QString>
#include <functional>
#include <map>

#include "core/device_kind.h"
#include "windows/common/device_window_context.h"

class QWidget;

// Opens the window for a device kind (modeless, owned by the main window) and
// returns it. The window shows the main window again when it closes (see
// Return_To_Main_Window, windows/common/main_window_return.h).
using DeviceWindowOpener = std::function<QWidget*(const DeviceWindowContext&)>;

// The one place where the main window's hand-over finds the editor or the
// upgrader. Kinds without a registered opener get a placeholder window that
// names the device.
class DeviceWindowFactory {
  public:
    void Register(DeviceKind kind, DeviceWindowOpener opener);
    QWidget* Open_Device_Window(const DeviceWindowContext& context) const;

  private:
    std::map<DeviceKind, DeviceWindowOpener> openers_;
};
