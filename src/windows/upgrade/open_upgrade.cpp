/*
 * Creates the upgrade window for the family letter in the context, shows it and runs its opening.
 * It also connects the window's Closed signal to a handler that records where the window was and
 * then shows either the family's editor, when an editor was the caller, or the main window.
 * Returns the window, or null if the window was deleted during the opening.
 */
#include "windows/upgrade/open_upgrade.h"

#include <QPointer>

#include "core/shared_state.h"
#include "windows/common/device_window_factory.h"
#include "windows/common/main_window_return.h"
#include "windows/upgrade/frm_upgrade.h"

QWidget* Open_Upgrade_Window(const DeviceWindowContext& context, const HardwareIni& hardware,
                             const DeviceWindowFactory& factory) {
    auto* window = new frmUpgrade(context.State, context.Link, hardware, context.Main_Window);
    // A copy, since the handler runs after the caller's context may be gone. factory is captured
    // by reference, so it must outlive the window.
    const DeviceWindowContext after = context;
    QObject::connect(window, &frmUpgrade::Closed, window, [after, window, &factory] {
        SharedState& state = after.State;
        Record_Closing_Centre(*window, state);
        QWidget* editor = nullptr;
        if (state.Caller_Kind == CallerKind::Motor_Interface_Editor ||
            state.Caller_Kind == CallerKind::Speed_Control_Editor) {
            DeviceWindowContext family = after;
            // The editor opened is the one for the family letter, not for the letter the context
            // carried.
            family.Letter = after.Family_Letter;
            editor = factory.Open_Device_Window(family);
        }
        // If no editor opened, or the caller was not an editor, the main window is shown instead
        // when there is one.
        if (editor != nullptr) {
            Show_Centred_On_Last(*editor, state);
        } else if (after.Main_Window != nullptr) {
            Show_Centred_On_Last(*after.Main_Window, state);
        }
    });
    window->show();
    // The QPointer becomes null if the window is deleted while Form_Load runs, so the caller gets
    // null rather than a pointer to a deleted window.
    QPointer<frmUpgrade> alive(window);
    window->Form_Load(QChar(static_cast<unsigned char>(context.Family_Letter)));
    return alive.data();
}
