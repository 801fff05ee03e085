// The version-3 Analog and Motion views.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <span>

#include "speed_control/sc_entries.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

void Build_Analog_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraAnalog = Frame(parent, "fraAnalog", "Analog Speed Control [v] Analog Settings:", View_Left,
                        View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraAnalog;
    const char* captions[] = {"FS:", "C:", "DB:"};
    for (int i = 0; i < 3; ++i) {
        const int top = 480 + 600 * i;
        Caption(frame, c, 14 + i, captions[i], 240, top, 450);
        c.txtG7T_AD[i] = Text(frame, Indexed("txtG7T_AD", i), 690, top, 1035);
        c.udcG7T_AD[i] =
            Spinner(frame, Indexed("udcG7T_AD", i), c.txtG7T_AD[i], SC_Analog_Fields[i], true);
        c.lblUnits[3 + i] =
            Unit_Label(frame, Indexed("lblUnits", 3 + i), "Cts", 2025, top + 45, 600);
    }

    c.fraG7T_Sources = Frame(frame, "fraG7T_Sources", "Sources:", 3000, 360, 1800, 1050);
    const char* sources[] = {"A1 && A2", "A1 && PWM"};
    for (int i = 0; i < 2; ++i) {
        c.optG7T_Sources[i] = Option(c.fraG7T_Sources, Indexed("optG7T_Sources", i),
                                     QString::fromLatin1(sources[i]), 150, 330 + 300 * i, 1500);
    }
    c.fraG7T_InputMode = Frame(frame, "fraG7T_InputMode", "A1:", 4980, 360, 1800, 1050);
    const char* modes[] = {"Volts", "4-20 mA", "0-20 mA"};
    for (int i = 0; i < 3; ++i) {
        c.optG7T_Channel_1_Mode[i] =
            Option(c.fraG7T_InputMode, Indexed("optG7T_Channel_1_Mode", i),
                   QString::fromLatin1(modes[i]), 150, Input_Mode_Top + Input_Mode_Step * i, 1500);
    }
}

void Build_Motion_View(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraMotion = Frame(parent, "fraMotion", "Analog Speed Control [v] Motion Settings:", View_Left,
                        View_Top, Frame_Width, View_Height);
    QWidget* frame = c.fraMotion;
    const int rows[] = {360, 810, 1260, 1710};

    struct Row {
        TextBox** target;
        const char* name;
        int label;
        const char* caption;
        const char* unit;
    };
    // A column of text boxes, each with its caption before and its unit after.
    const auto column = [&](std::span<const Row> column_rows, int caption_left, int caption_width,
                            int text_left, int text_width, int unit_left, int unit_width) {
        for (std::size_t i = 0; i < column_rows.size(); ++i) {
            const Row& r = column_rows[i];
            Caption(frame, c, r.label, r.caption, caption_left, rows[i], caption_width);
            *r.target = Text(frame, QString::fromLatin1(r.name), text_left, rows[i], text_width);
            Caption(frame, c, r.label + 8, r.unit, unit_left, rows[i], unit_width);
        }
    };
    const Row left[] = {
        {&c.txtG7T_VM, "txtG7T_VM", 17, "VM:", "steps/sec"},
        {&c.txtG7T_VI, "txtG7T_VI", 18, "VI:", "steps/sec"},
        {&c.txtG7T_ACCL, "txtG7T_ACCL", 19, "ACCL:", "steps/sec^2"},
        {&c.txtG7T_DECL, "txtG7T_DECL", 20, "DECL:", "steps/sec^2"},
    };
    column(left, 240, 600, 840, 1200, 2100, 1080);
    const Row right[] = {
        {&c.txtG7T_MRC, "txtG7T_MRC", 21, "MRC:", "%"},
        {&c.txtG7T_MHC, "txtG7T_MHC", 22, "MHC:", "%"},
        {&c.txtG7T_HCDT, "txtG7T_HCDT", 23, "HCDT:", "mSec"},
    };
    column(right, 3480, 720, 4200, 900, 5400, 720);
    c.udcG7T_MRC = Spinner(frame, "udcG7T_MRC", c.txtG7T_MRC, SC_Field::MRC, true);
    c.udcG7T_MHC = Spinner(frame, "udcG7T_MHC", c.txtG7T_MHC, SC_Field::MHC, true);
    c.udcG7T_HCDT = Spinner(frame, "udcG7T_HCDT", c.txtG7T_HCDT, SC_Field::HCDT, true);

    Caption(frame, c, 24, "MSEL:", 3480, rows[3], 720);
    c.cboG7T_MSEL = Combo(frame, "cboG7T_MSEL", 4200, rows[3], 1140, SC_G7T_MSEL_List(), false);

    c.fraDir1 = Frame(frame, "fraDir1", "Motor 1 Direction:", 240, 2070, 1800, Motor_Frame_Height);
    c.fraDir2 = Frame(frame, "fraDir2", "Motor 2 Direction:", 2160, 2070, 1800, Motor_Frame_Height);
    const char* directions[] = {"CW", "CCW"};
    for (int i = 0; i < 2; ++i) {
        c.optG7T_Mtr1_Dir[i] = Option(c.fraDir1, Indexed("optG7T_Mtr1_Dir", i),
                                      QString::fromLatin1(directions[i]), 120 + 810 * i, 330, 810);
        c.optG7T_Mtr2_Dir[i] = Option(c.fraDir2, Indexed("optG7T_Mtr2_Dir", i),
                                      QString::fromLatin1(directions[i]), 120 + 810 * i, 330, 810);
    }
}

}  // namespace sc_build
