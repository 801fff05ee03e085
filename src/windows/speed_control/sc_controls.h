#pragma once

#include <QString>
#include <array>
#include <map>
#include <vector>

#include "speed_control/sc_fields.h"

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

// The control of one setting in one layout (one of them is set), found by the
// control name of the setting's description row when the controls are built.
struct ScFieldControl {
    TextBox* Text = nullptr;
    QComboBox* Combo = nullptr;
    std::vector<QRadioButton*> Options;
    QCheckBox* Check = nullptr;
    // The widget that shows the field's mark; nullptr when the layout has none.
    QWidget* Widget() const;
};

// Every control of the Speed Control editor, by its design name. Control
// arrays are std::array indexed as designed (lblUnits 0..2 belong to the old
// layout, 3..5 to the version-3 layout).
struct ScControls {
    // Old layout (firmware below 3.0).
    QGroupBox* fraSpeedControl = nullptr;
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
    std::array<QRadioButton*, 3> optChannel_1_Mode{};
    QGroupBox* fraMotor1_Dir = nullptr;
    std::array<QRadioButton*, 2> optMtr1_Dir{};
    QGroupBox* fraMotor2_Dir = nullptr;
    std::array<QRadioButton*, 2> optMtr2_Dir{};

    // Unit labels of the analog fields: 0..2 old layout, 3..5 version 3.
    std::array<ClickLabel*, 6> lblUnits{};
    // Caption labels by design index (FS 13, C 12, DB 1 in the old layout;
    // FS 14, C 15, DB 16 in the version-3 layout).
    std::map<int, QLabel*> lblSpeedControl;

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
    std::array<ClickLabel*, 2> lblAS_Units{};
    QCheckBox* chkReset = nullptr;
    QCheckBox* chkAntiStallEnable = nullptr;
    QCheckBox* chkEM_ME = nullptr;

    // Both layouts.
    QGroupBox* fraFault = nullptr;
    TextBox* txtFault = nullptr;
    QGroupBox* fraUserID = nullptr;
    TextBox* mskUserID = nullptr;
    std::array<QPushButton*, 3> cmdSpeedControl{};
    QLabel* lblCommunications = nullptr;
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
    QAction* mnuTime = nullptr;

    QTimer* Timer1 = nullptr;

    // Each setting's control in the old (0) and version-3 (1) layout.
    std::array<std::array<ScFieldControl, SC_Field_Count>, 2> Fields;
    const ScFieldControl& Field(SC_Field field, bool v3) const {
        return Fields[v3 ? 1 : 0][static_cast<std::size_t>(SC_Index(field))];
    }
};
