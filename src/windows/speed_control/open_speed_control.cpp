#include "windows/speed_control/open_speed_control.h"

#include <QPointer>

#include "windows/common/device_window_factory.h"
#include "windows/speed_control/frm_speed_control.h"

QWidget* Open_Speed_Control_Window(const DeviceWindowContext& context, SC_Image& image,
                                   SC_Held& held, const QString& unlock_code) {
    auto* window = new frmSpeedControl(context.State, context.Link, image, held, unlock_code,
                                       context.Main_Window);
    QWidget* main_window = context.Main_Window;
    SharedState* state = &context.State;
    QObject::connect(window, &frmSpeedControl::Closed, window, [main_window, window, state] {
        if (main_window != nullptr) {
            Return_To_Main_Window(main_window, window, *state);
        }
    });
    window->show();
    QPointer<frmSpeedControl> alive(window);
    window->Form_Load();
    return alive.data();
}
