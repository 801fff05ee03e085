// The Motor Interface editor when its bridge is unplugged and plugged in again.
#include <QLabel>

#include "core/shared_state.h"
#include "windows/common/connection_status.h"
#include "windows/motor_interface/frm_motor_interface.h"

void frmMotorInterface::Port_Gone() {
    Show_Connection_Label(c_.lblCommunications, false, QStringLiteral("Disconnected"));
    state_.Connected = false;
}

void frmMotorInterface::Device_Back() {
    const MI_Masks& masks = controller_.Masks();
    if (masks.Changed_Mask.none() && masks.Invalid_Mask.none() && !state_.Setup_Changed) {
        mnuRecall_Click();
        return;
    }
    // What the user typed stays; Recall! reads the device when asked.
    Show_Connection_Label(c_.lblCommunications, true,
                          Connected_Port_Text(state_.Port_Index, QStringLiteral("Comm")));
    state_.Connected = true;
}

QString frmMotorInterface::Connection_Status() const {
    return c_.lblCommunications->text();
}
