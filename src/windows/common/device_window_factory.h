#pragma once

#include <QString>
#include <functional>
#include <map>

#include "core/device_kind.h"
#include "core/shared_state.h"

class QWidget;
class SpiLink;

// What the window of a connected device is opened with: the whole record,
// which passes as any of its parts.
struct DeviceWindowContext {
    QWidget* Main_Window;  // the owner, hidden while the device window is open
    SharedState& State;
    SpiLink& Link;
    char Letter;  // the identification letter in reply cell 1
    // The family letter a boot loader tells in reply cell 2 (the letter of
    // the firmware it loads); 0 when not known.
    char Family_Letter = 0;
};

// Opens the window for a device kind (modeless, owned by the main window) and
// returns it. The window shows the main window again when it closes (see
// Return_To_Main_Window).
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

// The name a device kind is shown under ("Speed Control", "UPGRADE").
QString Device_Kind_Name(DeviceKind kind);

// Hands control back when a device window closes: Last_Left and Last_Top =
// the closing window's centre in twips, then the main window is shown again
// centred on that point.
void Return_To_Main_Window(QWidget* main_window, QWidget* closing_window, SessionState& session);

// The parts of that hand-over: Last_Left and Last_Top = the closing window's
// centre in twips; a window shown centred on that point.
void Record_Closing_Centre(const QWidget& closing_window, SessionState& session);
void Show_Centred_On_Last(QWidget& window, const SessionState& session);
