#pragma once

#include <QString>
#include <QStringList>

#include "speed_control/sc_image.h"

// The selected entry of a combo box: its list position (-1 when the text
// matches no entry) and its text.
struct SC_Combo {
    int Index = -1;
    QString Text;
};

// What the Speed Control editor's controls hold. Members are named as the
// controls; arrays as the control arrays (txtAD[2] is the control txtAD(2),
// objectName "txtAD_2"). Option groups hold the index of the selected button.
struct SC_Entries {
    // Old layout (firmware below 3.0).
    QString txtRange = QStringLiteral("3");
    QString txtAccl = QStringLiteral("2000");
    QString txtVM = QStringLiteral("20000");
    QString txtVI = QStringLiteral("400");
    QString txtMRC = QStringLiteral("25");
    QString txtMHC = QStringLiteral("5");
    QString txtAD[3] = {QStringLiteral("1023"), QStringLiteral("0"), QStringLiteral("1")};
    SC_Combo cboMSEL{13, QStringLiteral("256")};
    int optFull_Half = 1;       // 0 "Full Step", 1 "Half Step"
    int optDCLT = 0;            // 0 "Decel", 1 "No Decel"
    int optSources = 0;         // 0 "A1 && A2", 1 "A1 && PWM"
    int optChannel_1_Mode = 0;  // 0 "Volts", 1 "4-20 mA", 2 "0-20 mA"
    int optMtr1_Dir = 0;        // 0 "CW", 1 "CCW"
    int optMtr2_Dir = 0;

    // Version-3 layout.
    QString txtG7T_ACCL = QStringLiteral("256000");
    QString txtG7T_DECL = QStringLiteral("256000");
    QString txtG7T_VM = QStringLiteral("1024000");
    QString txtG7T_VI = QStringLiteral("51200");
    QString txtG7T_MRC = QStringLiteral("25");
    QString txtG7T_MHC = QStringLiteral("5");
    QString txtG7T_HCDT = QStringLiteral("500");
    QString txtG7T_AD[3] = {QStringLiteral("1023"), QStringLiteral("0"), QStringLiteral("1")};
    SC_Combo cboG7T_MSEL{19, QStringLiteral("256")};
    int optG7T_Sources = 0;
    int optG7T_Channel_1_Mode = 0;
    int optG7T_Mtr1_Dir = 0;
    int optG7T_Mtr2_Dir = 0;
    SC_Combo cboInputClk{0, QStringLiteral("Step - Dir")};
    SC_Combo cboOutputClk{0, QStringLiteral("Step - Dir")};
    QString txtG7T_StepW = QStringLiteral("10");
    QString txtG7T_Ratio = QStringLiteral("1.000");
    QString txtS_S_Debounce = QStringLiteral("0");
    QString mskUserID = QStringLiteral("KVL");
    QString txtPWM[4] = {QStringLiteral("66"), QStringLiteral("5A"), QStringLiteral("AA"),
                         QStringLiteral("22")};
    SC_Combo cboEncoder{13, QStringLiteral("512")};
    QString txtRatio = QStringLiteral("25");
    QString txtTrigger = QStringLiteral("1");
    QString txtMaxStepPer = QStringLiteral("1000");
    QString txtMaxEncPer = QStringLiteral("1000");
    bool chkReset = false;
    bool chkAntiStallEnable = true;
    bool chkEM_ME = false;

    // Units: the analog fields' unit codes (index 0 FS, 1 C, 2 DB; shared by
    // both layouts) and the captions of the period unit labels lblAS_Units(0..1).
    int Analog_Unit[3] = {1, 1, 1};
    QString lblAS_Units[2] = {QStringLiteral("nSec"), QStringLiteral("nSec")};
};

// The fixed lists of the combo boxes.
const QStringList& SC_MSEL_List();      // cboMSEL
const QStringList& SC_G7T_MSEL_List();  // cboG7T_MSEL
const QStringList& SC_Encoder_List();   // cboEncoder
const QStringList& SC_Clock_List();     // cboInputClk, cboOutputClk

// A combo selection of a list's entry by its text; Index -1 when not listed.
SC_Combo SC_Combo_Of(const QStringList& list, const QString& text);

// Defaults: every control gets its default text or selection; units and unit
// captions stay. The window then reports every field to its check.
void SC_Load_Default_Entries(SC_Entries& entries);
// The held defaults; ACCL, VM and VI depend on the firmware generation.
SC_Image SC_Default_Image(float firmware_version);

// The flags byte from the option groups of one layout.
int SC_Flags_From_Options(int sources, int channel_1_mode, int mtr1_dir, int mtr2_dir);
// The option groups of one layout from a flags byte.
struct SC_Flag_Options {
    int Sources = 0;
    int Channel_1_Mode = 0;
    int Mtr1_Dir = 0;
    int Mtr2_Dir = 0;
};
SC_Flag_Options SC_Options_From_Flags(int flags);
// The flags byte the active layout's option groups make.
int SC_Entries_Flags(const SC_Entries& entries, bool v3);
