// The Speed Control editor when its bridge is unplugged and plugged in again.
#include <QLabel>

#include "core/shared_state.h"
#include "windows/common/connection_status.h"
#include "windows/speed_control/frm_speed_control.h"

void frmSpeedControl::Port_Gone() {
    Show_Connection_Label(c_.lblCommunications, false, QStringLiteral("Disconnected"));
    state_.Connected = false;
}

void frmSpeedControl::Device_Back() {
    const SC_Masks& masks = controller_.Masks();
    if (masks.Changed_Mask.none() && masks.Invalid_Mask.none() && !state_.Setup_Changed) {
        mnuRecall_Click();
        return;
    }
    // What the user typed stays; Recall! reads the device when asked.
    Show_Connection_Label(c_.lblCommunications, true,
                          Connected_Port_Text(state_.Port_Index, QStringLiteral("COMM")));
    state_.Connected = true;
}

QString frmSpeedControl::Connection_Status() const {
    return c_.lblCommunications->text();
}
