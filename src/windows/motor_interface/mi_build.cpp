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

QString Tooltip(MI_Field field) {
    return QString::fromLatin1(MI_Setting_Of(field).Tooltip);
}

// A number row of the settings frame: caption, text box, spinner, unit.
TextBox* Number_Row(QGroupBox* frame, MiControls& c, MI_Field field, int label_index,
                    const char* caption, int unit_index, const char* unit, int left, int top,
                    int width, UpDown*& spinner) {
    const MI_Setting& row = MI_Setting_Of(field);
    c.lblMotor_Interface[label_index] = Label(frame, Indexed("lblMotor_Interface", label_index),
                                              QString::fromLatin1(caption), left, top + 45, 600);
    TextBox* box =
        Text(frame, QString::fromLatin1(row.Control), left + 600, top, width, Tooltip(field));
    spinner = Spinner(frame, QStringLiteral("udc") + QString::fromLatin1(row.Control + 3), box,
                      row.Low, row.High);
    c.lblMotorInterface[unit_index] =
        Label(frame, Indexed("lblMotorInterface", unit_index), QString::fromLatin1(unit),
              left + 600 + width + 300, top + 45, 360);
    return box;
}

void Build_Settings(QWidget* client, MiControls& c) {
    c.fraMotorInterface =
        Frame(client, "fraMotorInterface", "Motor Interface [v . . ] Settings:", Settings_Left,
              Settings_Top, Settings_Width, Settings_Height);
    Set_Bold(c.fraMotorInterface, true);
    QGroupBox* f = c.fraMotorInterface;

    c.txtMRC = Number_Row(f, c, MI_Field::MRC, 1, "MRC:", 3, "%", 120, 270, 495, c.udcMRC);
    c.txtMHC = Number_Row(f, c, MI_Field::MHC, 2, "MHC:", 4, "%", 120, 645, 495, c.udcMHC);
    c.txtHCDT =
        Number_Row(f, c, MI_Field::HCDT, 3, "HCDT:", 0, "mS", Right_Column, 645, 675, c.udcHCDT);

    c.lblMotor_Interface[0] = Label(f, "lblMotor_Interface_0", "MSEL:", Right_Column, 375, 600);
    c.cboMSEL = Combo(f, "cboMSEL", Right_Column + 600, 315, 975, {}, false);
    // H-class drives show the step mode where the others show microsteps.
    c.optHalfFull[0] = Option(f, "optHalfFull_0", "Half Step", Right_Column - 180, 300, 1200);
    c.optHalfFull[1] = Option(f, "optHalfFull_1", "Full Step", Right_Column + 1050, 300, 1200);

    c.fraCW_CCW = new QWidget(f);
    c.fraCW_CCW->setObjectName("fraCW_CCW");
    twips::Place(c.fraCW_CCW, 120, 1005, 1860, Option_Height);
    c.lblMotor_Interface[4] = Label(c.fraCW_CCW, "lblMotor_Interface_4", "DIR", 0, 30, 480);
    c.optCW_CCW[0] = Option(c.fraCW_CCW, "optCW_CCW_0", "CW", 480, 0, 615);
    c.optCW_CCW[1] = Option(c.fraCW_CCW, "optCW_CCW_1", "CCW", 1140, 0, 720);
    c.optCW_CCW[0]->setToolTip("Direction Override - CW");
    c.optCW_CCW[1]->setToolTip("Direction Override - CCW");

    for (QWidget* hidden :
         {static_cast<QWidget*>(c.lblMotor_Interface[0]), static_cast<QWidget*>(c.cboMSEL),
          static_cast<QWidget*>(c.optHalfFull[0]), static_cast<QWidget*>(c.optHalfFull[1]),
          static_cast<QWidget*>(c.lblMotor_Interface[3]), static_cast<QWidget*>(c.txtHCDT),
          static_cast<QWidget*>(c.udcHCDT), static_cast<QWidget*>(c.lblMotorInterface[0])}) {
        hidden->hide();
    }
}

void Build_PWM(QWidget* client, MiControls& c) {
    c.fraPWM = Frame(client, "fraPWM", "PWM Settings:", Settings_Left, Settings_Top, Settings_Width,
                     Settings_Height);
    const char* captions[] = {"PWMMSK:", "PWMPER:", "PWMSFRQ:", "PWMCTL:"};
    for (int i = 0; i < 4; ++i) {
        const int left = i < 2 ? 240 : Right_Column + 120;
        const int top = i % 2 == 0 ? 360 : 780;
        c.lblPWM[i] = Label(c.fraPWM, Indexed("lblPWM", i), QString::fromLatin1(captions[i]), left,
                            top + 45, 990);
        c.txtPWM[i] = Text(c.fraPWM, Indexed("txtPWM", i), left + 1020, top, 495);
        c.txtPWM[i]->setMaxLength(3);
    }
    c.fraPWM->hide();
}

void Build_Row(QWidget* client, MiControls& c) {
    c.fraCLKTYP = Frame(client, "fraCLKTYP", "Clock Type:", 120, Row_Top, 1455, Row_Height);
    c.cboCLKTYP = Combo(c.fraCLKTYP, "cboCLKTYP", 90, 225, 1275,
                        {"Step/Dir", "Quadrature", "Up/Down"}, false);

    c.fraUserID = Frame(client, "fraUserID", "User ID:", 1635, Row_Top, 1095, Row_Height);
    c.mskUserID = Text(c.fraUserID, "mskUserID", 180, 225, 735, Tooltip(MI_Field::User_ID));
    c.mskUserID->setMaxLength(3);
    // First a letter or digit, then any visible ASCII character.
    c.mskUserID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9][!-~]{0,2}")), c.mskUserID));

    c.fraFault = Frame(client, "fraFault", "Fault:", 2790, Row_Top, 2070, Row_Height);
    c.txtFault = Text(c.fraFault, "txtFault", 90, 225, 1890);
    c.txtFault->setReadOnly(true);
    c.txtFault->setAlignment(Qt::AlignCenter);
    c.txtFault->setFocusPolicy(Qt::ClickFocus);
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
        twips::Place(button, 120 + (Button_Width + 60) * i, 1590, Button_Width, Button_Height);
        c.cmdMotorInterface[i] = button;
    }
    c.lblCommunications =
        Label(client, "lblCommunications", QString(), Status_Left, 1650, Status_Width);
    c.lblCommunications->setAlignment(Qt::AlignCenter);
    c.Label1 = Label(client, "Label1", QString(), Status_Left, 1890, Status_Width);
    c.Label1->setAlignment(Qt::AlignCenter);
    c.Label1->hide();
}

// Each field's control, found by the control name of its description row.
void Map_Fields(QWidget* client, MiControls& c) {
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        if (row.Kind != MI_Kind::Option) {
            c.Marked[i] = client->findChild<QWidget*>(QString::fromLatin1(row.Control));
        }
    }
}

}  // namespace

void Build_Controls(QWidget* client, MiControls& c) {
    Build_Settings(client, c);
    Build_PWM(client, c);
    Build_Row(client, c);
    Build_Buttons(client, c);
    Map_Fields(client, c);
}

}  // namespace mi_build
