// The old layout (firmware below 3.0): the settings frame and the option
// frames below it. Option frames sit in columns at 120, 1515, 2910 and 4305
// twips; the read cycle moves and hides them per device type.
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

struct TextRow {
    const char* name;
    int label_index;
    const char* caption;
    int column;  // 0 analog, 1 currents and range, 2 motion
    int row;
};

// Column x positions: caption label, text box; the spinner and the unit
// label follow the text box.
constexpr int Label_X[] = {240, 2640, 4980};
constexpr int Label_W[] = {450, 720, 600};
constexpr int Text_X[] = {690, 3360, 5580};
constexpr int Text_W[] = {855, 675, 1035};
constexpr int Row_Top[] = {480, 1080, 1680};

const TextRow Rows[] = {
    {"txtMRC", 2, "MRC:", 1, 0},   {"txtMHC", 3, "MHC:", 1, 1}, {"txtRange", 4, "Range:", 1, 2},
    {"txtAccl", 5, "Accl:", 2, 0}, {"txtVM", 6, "VM:", 2, 1},   {"txtVI", 7, "VI:", 2, 2},
};

TextBox* Add_Row(QWidget* frame, ScControls& c, const char* name, int label_index,
                 const char* caption, int column, int row) {
    const int top = Row_Top[row];
    c.lblSpeedControl[label_index] =
        Label(frame, Indexed("lblSpeedControl", label_index), QString::fromLatin1(caption),
              Label_X[column], top + 45, Label_W[column]);
    return Text(frame, QString::fromLatin1(name), Text_X[column], top, Text_W[column]);
}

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

void Build_Old_Layout(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraSpeedControl =
        Frame(parent, "fraSpeedControl", "Analog Speed Control [v . . ] Settings:", 120, 30,
              Frame_Width, Settings_Frame_Height);
    QWidget* frame = c.fraSpeedControl;

    // The analog fields: caption labels 13, 12 and 1 (FS, C, DB).
    const int analog_label[] = {13, 12, 1};
    const char* analog_caption[] = {"FS:", "C:", "DB:"};
    for (int i = 0; i < 3; ++i) {
        c.txtAD[i] = Add_Row(frame, c, "", analog_label[i], analog_caption[i], 0, i);
        c.txtAD[i]->setObjectName(Indexed("txtAD", i));
        c.udcAD[i] = Spinner(frame, Indexed("udcAD", i), c.txtAD[i], SC_Analog_Fields[i], false);
        c.lblUnits[i] = Unit_Label(frame, Indexed("lblUnits", i), "Cts",
                                   Text_X[0] + Text_W[0] + 300, Row_Top[i] + 45, 600);
    }

    TextBox** targets[] = {&c.txtMRC, &c.txtMHC, &c.txtRange, &c.txtAccl, &c.txtVM, &c.txtVI};
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const TextRow& r = Rows[i];
        *targets[i] = Add_Row(frame, c, r.name, r.label_index, r.caption, r.column, r.row);
    }
    c.udcMRC = Spinner(frame, "udcMRC", c.txtMRC, SC_Field::MRC, false);
    c.udcMHC = Spinner(frame, "udcMHC", c.txtMHC, SC_Field::MHC, false);
    c.udcRange = Spinner(frame, "udcRange", c.txtRange, SC_Field::Range, false);
    for (int i = 0; i < 2; ++i) {
        const int unit_left = Text_X[1] + Text_W[1] + 300;
        c.lblSpeedControl[8 + i] =
            Label(frame, Indexed("lblSpeedControl", 8 + i), "%", unit_left, Row_Top[i] + 45, 300);
    }

    // The mode choice is not shown by any firmware; its options stay hidden.
    for (int i = 0; i < 2; ++i) {
        c.optMode[i] = Option(frame, Indexed("optMode", i), QString(), 240 + 600 * i, 60, 480);
        c.optMode[i]->hide();
    }

    // First row of option frames.
    const int top = Option_Row_Top;
    c.fraMSEL =
        Frame(parent, "fraMSEL", "MSEL:", Column_1, top, Option_Frame_Width, Option_Row_Height);
    c.cboMSEL = Combo(c.fraMSEL, "cboMSEL", 150, 390, 1035, SC_MSEL_List(), false);
    c.fraHlf_Ful =
        Two_Options(parent, "fraHlf_Ful", "Drive Mode:", Column_1, top, Option_Row_Height,
                    "optFull_Half", c.optFull_Half, "Full Step", "Half Step", false);
    c.fraDCLT = Two_Options(parent, "fraDCLT", "DCLT:", Column_2, top, Option_Row_Height, "optDCLT",
                            c.optDCLT, "Decel", "No Decel", false);
    c.fraSources = Two_Options(parent, "fraSources", "Sources:", Column_3, top, Option_Row_Height,
                               "optSources", c.optSources, "A1 && A2", "A1 && PWM", false);
    c.fraInputMode =
        Frame(parent, "fraInputMode", "A1:", Column_4, top, Option_Frame_Width, Option_Row_Height);
    const char* modes[] = {"Volts", "4-20 mA", "0-20 mA"};
    for (int i = 0; i < 3; ++i) {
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
}

}  // namespace sc_build
