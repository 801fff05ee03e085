// The old layout (firmware below 3.0): the settings frame, whose boxes the
// rows place, and the option frames below it. Option frames sit in columns
// at 120, 1515, 2910 and 4305 twips; the read cycle moves and hides them per
// device type.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "speed_control/sc_entries.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

namespace {

// Builds a frame holding two radio buttons named option_name with indexes 0 and 1, writing them
// into options. Side by side, the wider Motor_Frame_Width is used and both buttons sit at top 330
// with lefts 150 and 960 (widths 750 and 780). Stacked, the frame uses Option_Frame_Width and the
// buttons sit at left 105 with tops 330 and 630, each 1200 wide.
QGroupBox* Two_Options(QWidget* parent, const char* frame_name, const char* caption, int left,
                       int top, int height, const char* option_name,
                       std::array<QRadioButton*, 2>& options, const char* first, const char* second,
                       bool side_by_side) {
    const int width =
        side_by_side ? sc_geometry::Motor_Frame_Width : sc_geometry::Option_Frame_Width;
    auto* frame = Frame(parent, QString::fromLatin1(frame_name), QString::fromLatin1(caption), left,
                        top, width, height);
    const char* captions[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (side_by_side) {
            options[i] = Option(frame, Indexed(option_name, i), QString::fromLatin1(captions[i]),
                                i == 0 ? 150 : 960, 330, i == 0 ? 750 : 780);
        } else {
            options[i] = Option(frame, Indexed(option_name, i), QString::fromLatin1(captions[i]),
                                105, i == 0 ? 330 : 630, 1200);
        }
    }
    return frame;
}

}  // namespace

// Binds the settings rows for the old layout (false), copies their controls into the design-name
// members, and then builds the option frames, each registered with Keep under the false flag.
// Every frame is created visible here; Show_Layout hides them all and Show_Old_Layout shows those
// the device needs.
void Build_Old_Layout(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraSpeedControl =
        Frame(parent, "fraSpeedControl", "Analog Speed Control [v . . ] Settings:", 120, 30,
              Frame_Width, Settings_Frame_Height);
    QWidget* frame = c.fraSpeedControl;

    Bind_Pane(frame, c, SC_Pane::Settings, false);
    const auto field = [&c](SC_Field id) -> const ScFieldControl& { return c.Field(id, false); };
    for (std::size_t i = 0; i < 3; ++i) {
        c.txtAD[i] = field(SC_Analog_Fields[i]).Text;
        c.udcAD[i] = field(SC_Analog_Fields[i]).Spinner;
        // The cast takes the unit control to be a ClickLabel. These fill lblUnits 0..2, the
        // old-layout half of that array.
        c.lblUnits[i] = static_cast<ClickLabel*>(field(SC_Analog_Fields[i]).Unit);
    }
    c.txtMRC = field(SC_Field::MRC).Text;
    c.txtMHC = field(SC_Field::MHC).Text;
    c.txtRange = field(SC_Field::Range).Text;
    c.txtAccl = field(SC_Field::ACCL).Text;
    c.txtVM = field(SC_Field::VM).Text;
    c.txtVI = field(SC_Field::VI).Text;
    c.udcMRC = field(SC_Field::MRC).Spinner;
    c.udcMHC = field(SC_Field::MHC).Spinner;
    c.udcRange = field(SC_Field::Range).Spinner;

    // The mode choice is not shown by any firmware; its options stay hidden.
    for (int i = 0; i < 2; ++i) {
        // The pair sits at lefts 240 and 840 inside the settings frame.
        c.optMode[i] = Option(frame, Indexed("optMode", i), QString(), 240 + 600 * i, 60, 480);
        c.optMode[i]->hide();
    }
    // Registering the hidden pair still gives the Mode field controls in the old binder.
    Keep(c, SC_Field::Mode, false, FieldControls::Option_Group(c.optMode));

    // First row of option frames.
    const int top = Option_Row_Top;
    // fraMSEL and fraHlf_Ful share Column_1 and this top. Show_Old_Layout shows fraMSEL for drive
    // type 2 and fraHlf_Ful for types 3 and 4, so at most one of them appears.
    c.fraMSEL =
        Frame(parent, "fraMSEL", "MSEL:", Column_1, top, Option_Frame_Width, Option_Row_Height);
    c.cboMSEL = Combo(c.fraMSEL, "cboMSEL", 150, 390, 1035, SC_MSEL_List(), false);
    FieldControls msel;
    msel.Combo = c.cboMSEL;
    Keep(c, SC_Field::MSEL, false, msel);
    c.fraHlf_Ful =
        Two_Options(parent, "fraHlf_Ful", "Drive Mode:", Column_1, top, Option_Row_Height,
                    "optFull_Half", c.optFull_Half, "Full Step", "Half Step", false);
    c.fraDCLT = Two_Options(parent, "fraDCLT", "DCLT:", Column_2, top, Option_Row_Height, "optDCLT",
                            c.optDCLT, "Decel", "No Decel", false);
    // In a Qt caption, "&&" shows a single ampersand instead of marking a shortcut key.
    c.fraSources = Two_Options(parent, "fraSources", "Sources:", Column_3, top, Option_Row_Height,
                               "optSources", c.optSources, "A1 && A2", "A1 && PWM", false);
    // Built in Column_4; Show_Old_Layout moves it to Column_3 when the Sources frame is hidden.
    c.fraInputMode =
        Frame(parent, "fraInputMode", "A1:", Column_4, top, Option_Frame_Width, Option_Row_Height);
    const char* modes[] = {"Volts", "4-20 mA", "0-20 mA"};
    for (int i = 0; i < 3; ++i) {
        // Stacked options step down by Input_Mode_Step. For some devices the display code hides
        // the third option and moves the first two to tops 270 and 570.
        c.optChannel_1_Mode[i] =
            Option(c.fraInputMode, Indexed("optChannel_1_Mode", i), QString::fromLatin1(modes[i]),
                   105, Input_Mode_Top + Input_Mode_Step * i, 1200);
    }

    // Second row: the motor directions.
    c.fraMotor1_Dir =
        Two_Options(parent, "fraMotor1_Dir", "Motor Direction:", Column_3, Motor_Row_Top,
                    Motor_Frame_Height, "optMtr1_Dir", c.optMtr1_Dir, "CW", "CCW", true);
    c.fraMotor2_Dir =
        Two_Options(parent, "fraMotor2_Dir", "Motor 2 Direction:", Motor2_Left, Motor_Row_Top,
                    Motor_Frame_Height, "optMtr2_Dir", c.optMtr2_Dir, "CW", "CCW", true);
    // Holding pointers to the arrays avoids copying them into this table.
    const std::pair<SC_Field, const std::array<QRadioButton*, 2>*> groups[] = {
        {SC_Field::Half_Full, &c.optFull_Half},
        {SC_Field::DCLT, &c.optDCLT},
        {SC_Field::Sources, &c.optSources},
        {SC_Field::Mtr1_Dir, &c.optMtr1_Dir},
        {SC_Field::Mtr2_Dir, &c.optMtr2_Dir}};
    for (const auto& [id, buttons] : groups) {
        Keep(c, id, false, FieldControls::Option_Group(*buttons));
    }
    // Kept outside the table because this group has three buttons, so its array type differs from
    // the two-button entries.
    Keep(c, SC_Field::Input_Mode, false, FieldControls::Option_Group(c.optChannel_1_Mode));
}

}  // namespace sc_build
