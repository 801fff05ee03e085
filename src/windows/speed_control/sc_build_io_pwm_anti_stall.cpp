// The version-3 IO, PWM and anti-stall views.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

// Bind_Pane must run before the lookups below, because they copy its controls out of the version-3
// binder into the design-name members.
void Build_IO_And_PWM_Views(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraIO = Frame(parent, "fraIO", "Analog Speed Control [v] IO Settings:", View_Left, View_Top,
                    Frame_Width, View_Height);
    Bind_Pane(c.fraIO, c, SC_Pane::IO, true);
    // Returns a reference into the version-3 binder (true); each lookup copies one control pointer
    // out of it.
    const auto field = [&c](SC_Field id) -> const ScFieldControl& { return c.Field(id, true); };
    c.cboInputClk = field(SC_Field::Input_Clk).Combo;
    c.txtG7T_Ratio = field(SC_Field::Ratio).Text;
    c.cboOutputClk = field(SC_Field::Output_Clk).Combo;
    c.txtG7T_StepW = field(SC_Field::StepW).Text;
    c.udcG7T_StepW = field(SC_Field::StepW).Spinner;
    c.txtS_S_Debounce = field(SC_Field::SS_Debounce).Text;
    c.udcS_S_Debounce = field(SC_Field::SS_Debounce).Spinner;

    c.fraPWM = Frame(parent, "fraPWM", "Analog Speed Control [v] Motor Settings:", View_Left,
                     View_Top, Frame_Width, View_Height);
    Bind_Pane(c.fraPWM, c, SC_Pane::PWM, true);
    // The four PWM boxes follow the order of SC_PWM_Fields.
    for (std::size_t i = 0; i < 4; ++i) {
        c.txtPWM[i] = field(SC_PWM_Fields[i]).Text;
    }
}

// Bind_Pane supplies the row controls. The three check boxes are built by hand and then registered
// with Keep, so they too can be found through Field.
void Build_Anti_Stall_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraAntiStall =
        Frame(parent, "fraAntiStall", "Analog Speed Control [v] AntiStall Settings:", View_Left,
              View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraAntiStall;
    Bind_Pane(frame, c, SC_Pane::Anti_Stall, true);
    const auto field = [&c](SC_Field id) -> const ScFieldControl& { return c.Field(id, true); };
    c.cboEncoder = field(SC_Field::Encoder_Lines).Combo;
    // lineEdit() is non-null only for an editable combo box, so this line needs the binder to have
    // made cboEncoder editable.
    c.cboEncoder->lineEdit()->setObjectName("cboEncoder_Text");
    c.lblRatio = field(SC_Field::AS_Ratio).Caption;
    c.txtRatio = field(SC_Field::AS_Ratio).Text;
    c.udcRatio = field(SC_Field::AS_Ratio).Spinner;
    c.txtTrigger = field(SC_Field::Trigger).Text;
    c.udcTrigger = field(SC_Field::Trigger).Spinner;
    c.txtMaxStepPer = field(SC_Field::Max_Step_Per).Text;
    c.txtMaxEncPer = field(SC_Field::Max_Enc_Per).Text;
    for (std::size_t i = 0; i < 2; ++i) {
        // The cast takes the binder's unit control to be a ClickLabel; nothing checks the type at
        // run time.
        c.lblAS_Units[i] = static_cast<ClickLabel*>(field(SC_Period_Fields[i]).Unit);
    }

    // All three check boxes share a top of 2100 twips, with lefts at 240, 2280 and 4500.
    c.chkReset = Check(frame, "chkReset", "Reset at HCDT", 240, 2100, 1920);
    c.chkAntiStallEnable =
        Check(frame, "chkAntiStallEnable", "Enable Anti-Stall", 2280, 2100, 2100);
    c.chkEM_ME = Check(frame, "chkEM_ME", "EM_ME", 4500, 2100, 1200);
    const std::pair<SC_Field, QCheckBox*> checks[] = {
        {SC_Field::Reset_At_HCDT, c.chkReset},
        {SC_Field::Anti_Stall_Enable, c.chkAntiStallEnable},
        {SC_Field::EM_ME, c.chkEM_ME}};
    // Each check box becomes the only control recorded for its field.
    for (const auto& [id, check] : checks) {
        FieldControls controls;
        controls.Check = check;
        Keep(c, id, true, controls);
    }
}

}  // namespace sc_build
