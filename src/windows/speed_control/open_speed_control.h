#pragma once

class DeviceWindowFactory;
class QString;
class QWidget;
struct DeviceWindowContext;
struct SC_Held;
struct SC_Image;

// Opens the Speed Control editor for a connected Speed Control (letters U, u,
// S, s): modeless, owned by the main window, which it shows again when it
// closes. The held records belong to the application and outlive the window;
// unlock_code is SPI_Hardware.Ini's boot-loader code for Upgrade!. The
// application registers it with the device-window factory:
//     factory.Register(DeviceKind::Speed_Control, [&](const DeviceWindowContext& c) {
//         return Open_Speed_Control_Window(c, sc_image, sc_held, hardware.Unlock_Code);
//     });
// When the user hands the device over to the upgrade wizard after Upgrade!,
// the factory opens the wizard where the editor was.
QWidget* Open_Speed_Control_Window(const DeviceWindowContext& context, SC_Image& image,
                                   SC_Held& held, const QString& unlock_code,
                                   const DeviceWindowFactory* factory = nullptr);
