// The version-3 Analog and Motion views.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

// Binds the Analog pane for version 3 inside its own frame, then copies the three analog fields'
// boxes, spinners and unit labels into the named arrays the runner and the window use.
void Build_Analog_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraAnalog = Frame(parent, "fraAnalog", "Analog Speed Control [v] Analog Settings:", View_Left,
                        View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraAnalog;
    Bind_Pane(frame, c, SC_Pane::Analog, true);
    for (std::size_t i = 0; i < 3; ++i) {
        const ScFieldControl& field = c.Field(SC_Analog_Fields[i], true);
        c.txtG7T_AD[i] = field.Text;
        c.udcG7T_AD[i] = field.Spinner;
        // The version-3 unit labels take slots 3 to 5 of lblUnits; the unit control is cast to
        // ClickLabel as it stands.
        c.lblUnits[3 + i] = static_cast<ClickLabel*>(field.Unit);
    }

    // In twips: left 3000, top 360, width 1800, height 1050.
    c.fraG7T_Sources = Frame(frame, "fraG7T_Sources", "Sources:", 3000, 360, 1800, 1050);
    const char* sources[] = {"A1 && A2", "A1 && PWM"};
    for (int i = 0; i < 2; ++i) {
        // The options are stacked 300 twips apart, at tops 330 and 630.
        c.optG7T_Sources[i] = Option(c.fraG7T_Sources, Indexed("optG7T_Sources", i),
                                     QString::fromLatin1(sources[i]), 150, 330 + 300 * i, 1500);
    }
    // Both radio buttons are kept as one option group standing for the Sources field.
    Keep(c, SC_Field::Sources, true, FieldControls::Option_Group(c.optG7T_Sources));
    c.fraG7T_InputMode = Frame(frame, "fraG7T_InputMode", "A1:", 4980, 360, 1800, 1050);
    const char* modes[] = {"Volts", "4-20 mA", "0-20 mA"};
    for (int i = 0; i < 3; ++i) {
        // The three modes are stacked from Input_Mode_Top, Input_Mode_Step apart.
        c.optG7T_Channel_1_Mode[i] =
            Option(c.fraG7T_InputMode, Indexed("optG7T_Channel_1_Mode", i),
                   QString::fromLatin1(modes[i]), 150, Input_Mode_Top + Input_Mode_Step * i, 1500);
    }
    Keep(c, SC_Field::Input_Mode, true, FieldControls::Option_Group(c.optG7T_Channel_1_Mode));
}

// Binds the Motion pane for version 3, copies the bound boxes, spinners and list into named
// pointers, and builds the two direction groups by hand.
void Build_Motion_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraMotion = Frame(parent, "fraMotion", "Analog Speed Control [v] Motion Settings:", View_Left,
                        View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraMotion;
    Bind_Pane(frame, c, SC_Pane::Motion, true);
    // A shorthand for looking up the version-3 controls of a field.
    const auto field = [&c](SC_Field id) -> const ScFieldControl& { return c.Field(id, true); };
    c.txtG7T_VM = field(SC_Field::VM).Text;
    c.txtG7T_VI = field(SC_Field::VI).Text;
    c.txtG7T_ACCL = field(SC_Field::ACCL).Text;
    c.txtG7T_DECL = field(SC_Field::DECL).Text;
    c.txtG7T_MRC = field(SC_Field::MRC).Text;
    c.txtG7T_MHC = field(SC_Field::MHC).Text;
    c.txtG7T_HCDT = field(SC_Field::HCDT).Text;
    c.udcG7T_MRC = field(SC_Field::MRC).Spinner;
    c.udcG7T_MHC = field(SC_Field::MHC).Spinner;
    c.udcG7T_HCDT = field(SC_Field::HCDT).Spinner;
    c.cboG7T_MSEL = field(SC_Field::MSEL).Combo;

    // The two direction frames sit side by side at the same top, one at left 240 and the other at
    // left 2160.
    c.fraDir1 = Frame(frame, "fraDir1", "Motor 1 Direction:", 240, 2070, 1800, Motor_Frame_Height);
    c.fraDir2 = Frame(frame, "fraDir2", "Motor 2 Direction:", 2160, 2070, 1800, Motor_Frame_Height);
    const char* directions[] = {"CW", "CCW"};
    for (int i = 0; i < 2; ++i) {
        // CW starts at 120 and CCW at 930 twips, each 810 wide.
        c.optG7T_Mtr1_Dir[i] = Option(c.fraDir1, Indexed("optG7T_Mtr1_Dir", i),
                                      QString::fromLatin1(directions[i]), 120 + 810 * i, 330, 810);
        c.optG7T_Mtr2_Dir[i] = Option(c.fraDir2, Indexed("optG7T_Mtr2_Dir", i),
                                      QString::fromLatin1(directions[i]), 120 + 810 * i, 330, 810);
    }
    // Each motor's CW/CCW pair is kept as one option group for its direction field.
    Keep(c, SC_Field::Mtr1_Dir, true, FieldControls::Option_Group(c.optG7T_Mtr1_Dir));
    Keep(c, SC_Field::Mtr2_Dir, true, FieldControls::Option_Group(c.optG7T_Mtr2_Dir));
}

}  // namespace sc_build
