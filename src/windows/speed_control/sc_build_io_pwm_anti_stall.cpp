// The version-3 IO, PWM and anti-stall views.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "speed_control/sc_entries.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

void Build_IO_And_PWM_Views(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraIO = Frame(parent, "fraIO", "Analog Speed Control [v] IO Settings:", View_Left, View_Top,
                    Frame_Width, View_Height);
    QWidget* io = c.fraIO;
    const int rows[] = {420, 900, 1380, 1860, 2340};
    Caption(io, c, 32, "Input Clock:", 240, rows[0], 1935);
    c.cboInputClk = Combo(io, "cboInputClk", 2235, rows[0], 1500, SC_Clock_List(), false);
    Caption(io, c, 33, "Input Step Ratio:", 240, rows[1], 1935);
    c.txtG7T_Ratio = Text(io, "txtG7T_Ratio", 2235, rows[1], 900);
    Caption(io, c, 34, "Output Clock:", 240, rows[2], 1935);
    c.cboOutputClk = Combo(io, "cboOutputClk", 2235, rows[2], 1500, SC_Clock_List(), false);
    Caption(io, c, 35, "Step Pulse Width:", 240, rows[3], 1935);
    c.txtG7T_StepW = Text(io, "txtG7T_StepW", 2235, rows[3], 900);
    c.udcG7T_StepW = Spinner(io, "udcG7T_StepW", c.txtG7T_StepW, SC_Field::StepW, true);
    Caption(io, c, 36, "x 50 nSec", 3435, rows[3], 1200);
    Caption(io, c, 37, "Start/Stop Debounce:", 240, rows[4], 1935);
    c.txtS_S_Debounce = Text(io, "txtS_S_Debounce", 2235, rows[4], 900);
    c.udcS_S_Debounce =
        Spinner(io, "udcS_S_Debounce", c.txtS_S_Debounce, SC_Field::SS_Debounce, true);
    Caption(io, c, 38, "mSec", 3435, rows[4], 1200);

    c.fraPWM = Frame(parent, "fraPWM", "Analog Speed Control [v] Motor Settings:", View_Left,
                     View_Top, Frame_Width, View_Height);
    const char* registers[] = {"PWMMSK:", "PWMPER:", "PWMSFRQ:", "PWMCTL:"};
    for (int i = 0; i < 4; ++i) {
        const int top = 480 + 480 * i;
        Caption(c.fraPWM, c, 39 + i, registers[i], 240, top, 1200);
        c.txtPWM[i] = Text(c.fraPWM, Indexed("txtPWM", i), 1440, top, 600);
        Caption(c.fraPWM, c, 43 + i, "Hex", 2160, top, 600);
    }
}

void Build_Anti_Stall_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraAntiStall =
        Frame(parent, "fraAntiStall", "Analog Speed Control [v] AntiStall Settings:", View_Left,
              View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraAntiStall;
    const int rows[] = {420, 900, 1380};
    Caption(frame, c, 47, "Encoder Lines:", 240, rows[0], 1560);
    c.cboEncoder = Combo(frame, "cboEncoder", 1800, rows[0], 1140, SC_Encoder_List(), true);
    c.cboEncoder->lineEdit()->setObjectName("cboEncoder_Text");
    c.lblRatio = Label(frame, "lblRatio", "Ratio - E to M", 240, rows[1] + 45, 1560);
    c.txtRatio = Text(frame, "txtRatio", 1800, rows[1], 720);
    c.udcRatio = Spinner(frame, "udcRatio", c.txtRatio, SC_Field::AS_Ratio, true);
    Caption(frame, c, 48, "Trigger:", 240, rows[2], 1560);
    c.txtTrigger = Text(frame, "txtTrigger", 1800, rows[2], 720);
    c.udcTrigger = Spinner(frame, "udcTrigger", c.txtTrigger, SC_Field::Trigger, true);

    Caption(frame, c, 49, "Max. Step Period:", 3480, rows[0], 1560);
    c.txtMaxStepPer = Text(frame, "txtMaxStepPer", 5040, rows[0], 1080);
    c.lblAS_Units[0] = Unit_Label(frame, "lblAS_Units_0", "nSec", 6180, rows[0] + 45, 660);
    Caption(frame, c, 50, "Max. Enc. Period:", 3480, rows[1], 1560);
    c.txtMaxEncPer = Text(frame, "txtMaxEncPer", 5040, rows[1], 1080);
    c.lblAS_Units[1] = Unit_Label(frame, "lblAS_Units_1", "nSec", 6180, rows[1] + 45, 660);

    c.chkReset = Check(frame, "chkReset", "Reset at HCDT", 240, 2100, 1920);
    c.chkAntiStallEnable =
        Check(frame, "chkAntiStallEnable", "Enable Anti-Stall", 2280, 2100, 2100);
    c.chkEM_ME = Check(frame, "chkEM_ME", "EM_ME", 4500, 2100, 1200);
}

}  // namespace sc_build
