#pragma once

#include <array>

#include "motor_interface/mi_fields.h"
#include "windows/common/field_binder.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
class TextBox;
class UpDown;

// Every control of the Motor Interface editor, by its design name; control
// arrays are std::array indexed as designed.
struct MiControls {
    QGroupBox* fraMotorInterface = nullptr;
    std::array<QLabel*, 5>
        lblMotor_Interface{};  // 0 "MSEL:", 1 "MRC:", 2 "MHC:", 3 "HCDT:", 4 "DIR"
    std::array<QLabel*, 5> lblMotorInterface{};  // 0 "mS", 3 and 4 "%"
    TextBox* txtMRC = nullptr;
    UpDown* udcMRC = nullptr;
    TextBox* txtMHC = nullptr;
    UpDown* udcMHC = nullptr;
    QComboBox* cboMSEL = nullptr;
    std::array<QRadioButton*, 2> optHalfFull{};  // "Half Step", "Full Step"
    TextBox* txtHCDT = nullptr;
    UpDown* udcHCDT = nullptr;
    QWidget* fraCW_CCW = nullptr;
    std::array<QRadioButton*, 2> optCW_CCW{};  // "CW", "CCW"

    QGroupBox* fraPWM = nullptr;
    std::array<QLabel*, 4> lblPWM{};
    std::array<TextBox*, 4> txtPWM{};

    QGroupBox* fraCLKTYP = nullptr;
    QComboBox* cboCLKTYP = nullptr;
    QGroupBox* fraUserID = nullptr;
    TextBox* mskUserID = nullptr;
    QGroupBox* fraFault = nullptr;
    TextBox* txtFault = nullptr;

    std::array<QPushButton*, 3> cmdMotorInterface{};  // Defaults, Set, Exit
    QLabel* lblCommunications = nullptr;
    QLabel* Label1 = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mFile_Exit = nullptr;
    QMenu* mnuView = nullptr;
    std::array<QAction*, 3> mView{};  // User, Default, Motor Parameters
    QAction* mnuRecall = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mAbout = nullptr;

    // Each setting's controls, built from its row or kept as the builder made
    // them; the option groups are not kept: they show no mark.
    FieldBinder Bound{MI_Field_Count};
    // The control that shows a field's mark; nullptr for the option groups.
    QWidget* Marked(MI_Field field) const {
        return Bound.At(static_cast<int>(MI_Index(field))).Widget();
    }
};
