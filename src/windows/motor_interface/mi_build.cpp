/*
 * Builds the Motor Interface editor's controls into the client widget in four steps: the settings
 * frame, the PWM frame, the row of clock type, user ID and fault frames, then the buttons and
 * status labels, each placed in twips from the mi_geometry constants. The settings and PWM boxes
 * are generated from the settings rows by Bind_Pane and handed to the FieldBinder in c.Bound. The
 * hand-made lists and user ID box are registered with Keep so the binder still finds them by
 * field. The named pointers in MiControls are then copied back out of the binder, and several
 * controls start hidden until Show_Image shows them.
 */
#include "windows/motor_interface/mi_build.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "motor_interface/mi_settings.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/common/fit_controls.h"
#include "windows/common/twips_layout.h"
#include "windows/motor_interface/mi_controls.h"
#include "windows/motor_interface/mi_geometry.h"

namespace mi_build {
using namespace kit;
using namespace mi_geometry;

namespace {

// The text comes from the field's settings row through Row_Text, so the tooltip changes with the
// row and not here.
QString Tooltip(MI_Field field) {
    return Row_Text(MI_Setting_Of(field).Tooltip);
}

// Builds, in frame, the controls of every setting whose row places it in
// pane: caption, box, its spinner (a number) and unit.
void Bind_Pane(QWidget* frame, MiControls& c, MI_Pane pane) {
    // Walks every field index in order and keeps only rows placed in this pane, so the binder
    // receives fields in field order rather than screen order.
    std::vector<BoundField> fields;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        const MI_Spot& spot = row.Spot;
        if (spot.Pane != pane) {
            continue;
        }
        BoundField field;
        field.Field = static_cast<int>(i);
        field.Name = Row_Text(row.Control);
        field.Caption = Row_Text(spot.Caption);
        field.Caption_Name = Row_Text(spot.Caption_Name);
        field.Unit = Row_Text(spot.Unit);
        field.Unit_Name = Row_Text(spot.Unit_Name);
        Place_On_Grid(field, Pane_Grids, pane, spot.Column, spot.Line);
        // Only number rows get spinner bounds; every other kind leaves Spin_Low and Spin_High at
        // the BoundField defaults.
        if (row.Kind == MI_Kind::Number) {
            field.Spin_Low = row.Low;
            field.Spin_High = row.High;
        }
        field.Tooltip = Row_Text(row.Tooltip);
        fields.push_back(field);
    }
    // The binder must hold these fields before Build_Settings and Build_PWM read controls back
    // through c.Bound.At.
    c.Bound.Bind_In_Order(frame, std::move(fields));
}

// Keeps a control the builder made itself.
void Keep(MiControls& c, MI_Field field, TextBox* text, QComboBox* combo) {
    FieldControls controls;
    controls.Text = text;
    controls.Combo = combo;
    // Stored at the field's index, so c.Marked returns this list or box as the control that shows
    // the field's mark.
    c.Bound.Keep(static_cast<int>(MI_Index(field)), controls);
}

void Build_Settings(QWidget* client, MiControls& c) {
    c.fraMotorInterface =
        Frame(client, "fraMotorInterface", "Motor Interface [v . . ] Settings:", Settings_Left,
              Settings_Top, Settings_Width, Settings_Height);
    Set_Bold(c.fraMotorInterface, true);
    QGroupBox* f = c.fraMotorInterface;

    Bind_Pane(f, c, MI_Pane::Settings);
    // Returns a reference into the binder, so the pointers copied below are the controls Bind_Pane
    // made.
    const auto field = [&c](MI_Field id) -> const FieldControls& {
        return c.Bound.At(static_cast<int>(MI_Index(id)));
    };
    c.txtMRC = field(MI_Field::MRC).Text;
    c.udcMRC = field(MI_Field::MRC).Spinner;
    c.txtMHC = field(MI_Field::MHC).Text;
    c.udcMHC = field(MI_Field::MHC).Spinner;
    c.txtHCDT = field(MI_Field::HCDT).Text;
    c.udcHCDT = field(MI_Field::HCDT).Spinner;
    // The label arrays follow their design indices, not screen order; for example,
    // lblMotorInterface 0 is HCDT's "mS" unit, while 3 and 4 are the "%" units of MRC and MHC.
    c.lblMotor_Interface[1] = field(MI_Field::MRC).Caption;
    c.lblMotor_Interface[2] = field(MI_Field::MHC).Caption;
    c.lblMotor_Interface[3] = field(MI_Field::HCDT).Caption;
    c.lblMotorInterface[3] = field(MI_Field::MRC).Unit;
    c.lblMotorInterface[4] = field(MI_Field::MHC).Unit;
    c.lblMotorInterface[0] = field(MI_Field::HCDT).Unit;

    c.lblMotor_Interface[0] = Label(f, "lblMotor_Interface_0", "MSEL:", Right_Column, 375, 600);
    // The list starts with no items; Show_MSEL_List fills it once the drive is known.
    c.cboMSEL = Combo(f, "cboMSEL", Right_Column + 600, 315, 975, {}, false);
    Keep(c, MI_Field::MSEL, nullptr, c.cboMSEL);
    // H-class drives show the step mode where the others show microsteps.
    c.optHalfFull[0] = Option(f, "optHalfFull_0", "Half Step", Right_Column - 180, 300, 1200);
    c.optHalfFull[1] = Option(f, "optHalfFull_1", "Full Step", Right_Column + 1050, 300, 1200);

    // A plain child widget gives the direction options their own parent, so Qt's auto-exclusive
    // radio grouping keeps CW/CCW separate from Half/Full Step.
    c.fraCW_CCW = new QWidget(f);
    c.fraCW_CCW->setObjectName("fraCW_CCW");
    twips::Place(c.fraCW_CCW, 120, 1005, 1860, Option_Height);
    c.lblMotor_Interface[4] = Label(c.fraCW_CCW, "lblMotor_Interface_4", "DIR", 0, 30, 480);
    c.optCW_CCW[0] = Option(c.fraCW_CCW, "optCW_CCW_0", "CW", 480, 0, 615);
    c.optCW_CCW[1] = Option(c.fraCW_CCW, "optCW_CCW_1", "CCW", 1140, 0, 720);
    c.optCW_CCW[0]->setToolTip("Direction Override - CW");
    c.optCW_CCW[1]->setToolTip("Direction Override - CCW");

    // Until a read tells the drive: the currents only.
    for (QWidget* hidden :
         {static_cast<QWidget*>(c.lblMotor_Interface[0]), static_cast<QWidget*>(c.cboMSEL),
          static_cast<QWidget*>(c.optHalfFull[0]), static_cast<QWidget*>(c.optHalfFull[1])}) {
        hidden->hide();
    }
    // Hiding through the binder hides HCDT's caption, box, spinner and unit together.
    field(MI_Field::HCDT).Set_Visible(false);
}

void Build_PWM(QWidget* client, MiControls& c) {
    c.fraPWM = Frame(client, "fraPWM", "PWM Settings:", Settings_Left, Settings_Top, Settings_Width,
                     Settings_Height);
    Bind_Pane(c.fraPWM, c, MI_Pane::PWM);
    // Covers the four fields in MI_PWM_Fields; each box accepts at most three characters.
    for (std::size_t i = 0; i < 4; ++i) {
        const FieldControls& field = c.Bound.At(static_cast<int>(MI_Index(MI_PWM_Fields[i])));
        c.lblPWM[i] = field.Caption;
        c.txtPWM[i] = field.Text;
        c.txtPWM[i]->setMaxLength(3);
    }
    // The PWM frame has the settings frame's position and size; Show_Image decides which of the
    // two is visible.
    c.fraPWM->hide();
}

void Build_Row(QWidget* client, MiControls& c) {
    c.fraCLKTYP = Frame(client, "fraCLKTYP", "Clock Type:", 120, Row_Top, 1455, Row_Height);
    c.cboCLKTYP = Combo(c.fraCLKTYP, "cboCLKTYP", 90, 225, 1275,
                        {"Step/Dir", "Quadrature", "Up/Down"}, false);
    Keep(c, MI_Field::CLKTYP, nullptr, c.cboCLKTYP);

    c.fraUserID = Frame(client, "fraUserID", "User ID:", 1635, Row_Top, 1095, Row_Height);
    c.mskUserID = Text(c.fraUserID, "mskUserID", 180, 225, 735, Tooltip(MI_Field::User_ID));
    c.mskUserID->setMaxLength(3);
    Keep(c, MI_Field::User_ID, c.mskUserID, nullptr);
    // First a letter or digit, then any visible ASCII character.
    c.mskUserID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9][!-~]{0,2}")), c.mskUserID));

    c.fraFault = Frame(client, "fraFault", "Fault:", 2790, Row_Top, 2070, Row_Height);
    c.txtFault = Text(c.fraFault, "txtFault", 90, 225, 1890);
    c.txtFault->setReadOnly(true);
    c.txtFault->setAlignment(Qt::AlignCenter);
    // ClickFocus keeps the read-only fault box out of the Tab order while still letting a click
    // select its text.
    c.txtFault->setFocusPolicy(Qt::ClickFocus);
    // "None" remains until Show_Image reports a fault code.
    c.txtFault->setText("None");

    for (QWidget* frame : {static_cast<QWidget*>(c.fraCLKTYP), static_cast<QWidget*>(c.fraUserID),
                           static_cast<QWidget*>(c.fraFault)}) {
        frame->hide();
    }
}

void Build_Buttons(QWidget* client, MiControls& c) {
    const char* captions[] = {"&Defaults", "&Set", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), client);
        button->setObjectName(Indexed("cmdMotorInterface", i));
        button->setAutoDefault(false);
        // Buttons step by width plus a 60-twip gap: left edges at 120, 915 and 1710;
        // Place_Bottom_Row may move the top from 1590 later.
        twips::Place(button, 120 + (Button_Width + 60) * i, 1590, Button_Width, Button_Height);
        c.cmdMotorInterface[i] = button;
    }
    c.lblCommunications =
        Label(client, "lblCommunications", QString(), Status_Left, 1650, Status_Width);
    c.lblCommunications->setAlignment(Qt::AlignCenter);
    c.Label1 = Label(client, "Label1", QString(), Status_Left, 1890, Status_Width);
    c.Label1->setAlignment(Qt::AlignCenter);
    // Label1 stays hidden until Show_Delay_Counts gives it text.
    c.Label1->hide();
}

}  // namespace

// Fills c in place; each step reads back only controls it has just built itself.
void Build_Controls(QWidget* client, MiControls& c) {
    Build_Settings(client, c);
    Build_PWM(client, c);
    Build_Row(client, c);
    Build_Buttons(client, c);
}

}  // namespace mi_build
