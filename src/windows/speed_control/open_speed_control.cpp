/*
 * Creates the Speed Control editor owned by the main window, shows it and runs Form_Load. It
 * returns the editor through a QPointer, which is null if the window was destroyed during loading.
 * If the editor closes after handing over to the upgrader and a factory was given, the factory
 * opens the window for letter '$' with the editor's letter as its family, centred where the editor
 * was. Otherwise, or if the factory opens nothing, the main window comes back.
 */
#include "windows/speed_control/open_speed_control.h"

#include <QPointer>

#include "windows/common/device_window_factory.h"
#include "windows/common/main_window_return.h"
#include "windows/speed_control/frm_speed_control.h"

QWidget* Open_Speed_Control_Window(const DeviceWindowContext& context, SC_Image& image,
                                   SC_Held& held, const QString& unlock_code,
                                   const DeviceWindowFactory* factory) {
    auto* window = new frmSpeedControl(context.State, context.Link, image, held, unlock_code,
                                       context.Main_Window);
    // A copy is taken because the lambda outlives the caller's context reference.
    const DeviceWindowContext here = context;
    QObject::connect(window, &frmSpeedControl::Closed, window, [here, window, factory] {
        if (window->Hands_Over_To_Upgrader() && factory != nullptr) {
            // The boot loader of this Speed Control, where the editor was.
            Record_Closing_Centre(*window, here.State);
            DeviceWindowContext boot = here;
            boot.Letter = '$';
            boot.Family_Letter = here.Letter;
            // A null result falls through to returning to the main window.
            if (QWidget* wizard = factory->Open_Device_Window(boot)) {
                Show_Centred_On_Last(*wizard, here.State);
                return;
            }
        }
        if (here.Main_Window != nullptr) {
            Return_To_Main_Window(here.Main_Window, window, here.State);
        }
    });
    window->show();
    QPointer<frmSpeedControl> alive(window);
    window->Form_Load();
    return alive.data();
}
