/*
 * Declares ScControls, a plain struct of raw pointers to every widget of the Speed Control editor,
 * grouped as old layout, version-3 views, controls both layouts share, and menus. The builder
 * functions create the widgets and fill these pointers, and every pointer or array starts out
 * null. Bound holds two FieldBinders, each sized SC_Field_Count: index 0 for the old layout and
 * index 1 for version 3. Field(field, v3) looks up one setting's controls, which the builders copy
 * into the named members and the window code uses to mark or inspect fields. The struct has no
 * destructor and deletes nothing it points to.
 */
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "speed_control/sc_fields.h"
#include "windows/common/field_binder.h"

// Forward declarations let the struct hold pointers to these widget types without including their
// headers.
class ClickLabel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class TextBox;
class UpDown;

// The controls of one setting in one layout.
using ScFieldControl = FieldControls;

// Every control of the Speed Control editor, by its design name. Control
// arrays are std::array indexed as designed (lblUnits 0..2 belong to the old
// layout, 3..5 to the version-3 layout).
struct ScControls {
    // Old layout (firmware below 3.0).
    QGroupBox* fraSpeedControl = nullptr;
    // Filled from the SC_Analog_Fields rows of the old-layout binder, in that order.
    std::array<TextBox*, 3> txtAD{};
    std::array<UpDown*, 3> udcAD{};
    TextBox* txtMRC = nullptr;
    TextBox* txtMHC = nullptr;
    TextBox* txtRange = nullptr;
    UpDown* udcMRC = nullptr;
    UpDown* udcMHC = nullptr;
    UpDown* udcRange = nullptr;
    TextBox* txtAccl = nullptr;
    TextBox* txtVM = nullptr;
    TextBox* txtVI = nullptr;
    // Built hidden by the old-layout builder and still registered as the Mode field's option
    // group.
    std::array<QRadioButton*, 2> optMode{};
    QGroupBox* fraMSEL = nullptr;
    QComboBox* cboMSEL = nullptr;
    QGroupBox* fraHlf_Ful = nullptr;
    std::array<QRadioButton*, 2> optFull_Half{};
    QGroupBox* fraDCLT = nullptr;
    std::array<QRadioButton*, 2> optDCLT{};
    QGroupBox* fraSources = nullptr;
    std::array<QRadioButton*, 2> optSources{};
    QGroupBox* fraInputMode = nullptr;
    // Options in order Volts, 4-20 mA, 0-20 mA; the display code can hide index 2.
    std::array<QRadioButton*, 3> optChannel_1_Mode{};
    QGroupBox* fraMotor1_Dir = nullptr;
    std::array<QRadioButton*, 2> optMtr1_Dir{};
    QGroupBox* fraMotor2_Dir = nullptr;
    std::array<QRadioButton*, 2> optMtr2_Dir{};

    // Unit labels of the analog fields: 0..2 old layout, 3..5 version 3.
    std::array<ClickLabel*, 6> lblUnits{};

    // Version-3 layout: the five views.
    QGroupBox* fraAnalog = nullptr;
    std::array<TextBox*, 3> txtG7T_AD{};
    std::array<UpDown*, 3> udcG7T_AD{};
    QGroupBox* fraG7T_Sources = nullptr;
    std::array<QRadioButton*, 2> optG7T_Sources{};
    QGroupBox* fraG7T_InputMode = nullptr;
    std::array<QRadioButton*, 3> optG7T_Channel_1_Mode{};

    QGroupBox* fraMotion = nullptr;
    TextBox* txtG7T_VM = nullptr;
    TextBox* txtG7T_VI = nullptr;
    TextBox* txtG7T_ACCL = nullptr;
    TextBox* txtG7T_DECL = nullptr;
    TextBox* txtG7T_MRC = nullptr;
    TextBox* txtG7T_MHC = nullptr;
    TextBox* txtG7T_HCDT = nullptr;
    UpDown* udcG7T_MRC = nullptr;
    UpDown* udcG7T_MHC = nullptr;
    UpDown* udcG7T_HCDT = nullptr;
    QComboBox* cboG7T_MSEL = nullptr;
    QGroupBox* fraDir1 = nullptr;
    std::array<QRadioButton*, 2> optG7T_Mtr1_Dir{};
    QGroupBox* fraDir2 = nullptr;
    std::array<QRadioButton*, 2> optG7T_Mtr2_Dir{};

    QGroupBox* fraIO = nullptr;
    QComboBox* cboInputClk = nullptr;
    TextBox* txtG7T_Ratio = nullptr;
    QComboBox* cboOutputClk = nullptr;
    TextBox* txtG7T_StepW = nullptr;
    UpDown* udcG7T_StepW = nullptr;
    TextBox* txtS_S_Debounce = nullptr;
    UpDown* udcS_S_Debounce = nullptr;

    QGroupBox* fraPWM = nullptr;
    std::array<TextBox*, 4> txtPWM{};

    QGroupBox* fraAntiStall = nullptr;
    QComboBox* cboEncoder = nullptr;
    QLabel* lblRatio = nullptr;
    TextBox* txtRatio = nullptr;
    UpDown* udcRatio = nullptr;
    TextBox* txtTrigger = nullptr;
    UpDown* udcTrigger = nullptr;
    TextBox* txtMaxStepPer = nullptr;
    TextBox* txtMaxEncPer = nullptr;
    // Filled from the unit controls of the two SC_Period_Fields rows.
    std::array<ClickLabel*, 2> lblAS_Units{};
    QCheckBox* chkReset = nullptr;
    QCheckBox* chkAntiStallEnable = nullptr;
    QCheckBox* chkEM_ME = nullptr;

    // Both layouts.
    QGroupBox* fraFault = nullptr;
    TextBox* txtFault = nullptr;
    QGroupBox* fraUserID = nullptr;
    TextBox* mskUserID = nullptr;
    // Index 0 is Defaults (captioned Factory in version 3), 1 is Set (captioned Accept during an
    // initialisation sweep), 2 is Exit; cmdSpeedControl_Click dispatches on this index.
    std::array<QPushButton*, 3> cmdSpeedControl{};
    QLabel* lblCommunications = nullptr;
    // This label and lblAD_RawCts are built hidden; Form_Load shows them only when an AD-debug or
    // delay-count switch is on.
    QLabel* lblLabels = nullptr;
    QLabel* lblAD_RawCts = nullptr;

    // Menus.
    QMenu* mnuFile = nullptr;
    QAction* mFile_Exit = nullptr;
    QMenu* mnuViews = nullptr;
    std::array<QAction*, 6> mView{};  // 1..5; element 0 unused
    QAction* mnuRecall = nullptr;
    QAction* mnuUpgrade = nullptr;
    QMenu* mnuAnalog = nullptr;
    QAction* mInit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mAbout = nullptr;
    QAction* mnuPlusMS = nullptr;
    QAction* mnuMinusMS = nullptr;
    // Caption shows the controller's delay adjustment, followed by Ten_uSec_Count after a delay
    // change.
    QAction* mnuTime = nullptr;

    // Timer1_Timer stops this timer on its first timeout, so it fires once per start.
    QTimer* Timer1 = nullptr;

    // Each setting's controls in the old (0) and version-3 (1) layout, built
    // from the rows or kept as the builders made them.
    std::array<FieldBinder, 2> Bound{FieldBinder(SC_Field_Count), FieldBinder(SC_Field_Count)};
    // Picks binder 1 for version 3 and binder 0 for the old layout, then indexes it with SC_Index;
    // the reference stays valid only as long as this ScControls exists.
    const ScFieldControl& Field(SC_Field field, bool v3) const {
        return Bound[v3 ? 1 : 0].At(SC_Index(field));
    }
};
