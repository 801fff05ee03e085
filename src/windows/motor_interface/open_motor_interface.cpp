/*
 * Creates the Motor Interface editor with the main window as owner and links its Closed signal to
 * showing the main window again. It then shows the editor and runs Form_Load. The pointer is
 * returned through a QPointer, so it is null if the window was destroyed during Form_Load.
 */
#include "windows/motor_interface/open_motor_interface.h"

#include <QPointer>

#include "windows/common/device_window_factory.h"
#include "windows/common/main_window_return.h"
#include "windows/motor_interface/frm_motor_interface.h"

QWidget* Open_Motor_Interface_Window(const DeviceWindowContext& context, MI_Records& records) {
    auto* window = new frmMotorInterface(context.State, context.Link, records, context.Main_Window);
    QWidget* main_window = context.Main_Window;
    SharedState* state = &context.State;
    QObject::connect(window, &frmMotorInterface::Closed, window, [main_window, window, state] {
        if (main_window != nullptr) {
            Return_To_Main_Window(main_window, window, *state);
        }
    });
    window->show();
    QPointer<frmMotorInterface> alive(window);
    window->Form_Load();
    return alive.data();
}
