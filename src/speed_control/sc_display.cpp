#include "speed_control/sc_display.h"

#include "core/text_value.h"
#include "speed_control/sc_units.h"

namespace {

QString Whole_Text(std::int64_t value) {
    return QString::number(value);
}

// Selects the list entry whose text is value; an unlisted value keeps the selection.
void Select_By_Text(SC_Combo& combo, const QStringList& list, std::int64_t value) {
    const int index = static_cast<int>(list.indexOf(Whole_Text(value)));
    if (index >= 0) {
        combo = {index, list.at(index)};
    }
}

void Select_By_Index(SC_Combo& combo, const QStringList& list, int index) {
    if (index >= 0 && index < list.size()) {
        combo = {index, list.at(index)};
    }
}

void Show_Analog(const SC_Image& image, bool v3, SC_Entries& entries) {
    const std::int64_t counts[3] = {image.FullScale, image.Center, image.DB};
    for (int field = 0; field < 3; ++field) {
        SC_Analog_Text(entries, v3, field) =
            Analog_Counts_To_Text(counts[field], entries.Analog_Unit[field]);
    }
}

void Show_Pre3(const SC_Image& image, const SC_Held& held, int drive_type, SC_Entries& e) {
    e.txtAccl = Whole_Text(image.ACCL);
    e.txtRange = Whole_Text(image.Range);
    e.txtVI = Whole_Text(image.VI);
    e.txtVM = Whole_Text(image.VM);
    e.txtMRC = Whole_Text(image.MRC);
    e.txtMHC = Whole_Text(image.MHC);
    Show_Analog(image, false, e);
    if (held.DCLT_Present) {
        e.optDCLT = image.DCLT == 0 ? 0 : 1;
    }
    if (drive_type == 2) {
        Select_By_Text(e.cboMSEL, SC_MSEL_List(), image.MSEL);
    } else if (drive_type == 3 || drive_type == 4) {
        e.optFull_Half = image.Half_Full == 1 ? 1 : 0;
    }
    const SC_Flag_Options options = SC_Options_From_Flags(image.Flags);
    e.optSources = options.Sources;
    e.optChannel_1_Mode = options.Channel_1_Mode;
    e.optMtr1_Dir = options.Mtr1_Dir;
    e.optMtr2_Dir = options.Mtr2_Dir;
}

void Show_V3_Full(const SC_Image& image, SC_Entries& e) {
    Show_Analog(image, true, e);
    const SC_Flag_Options options = SC_Options_From_Flags(image.Flags);
    e.optG7T_Sources = options.Sources;
    e.optG7T_Channel_1_Mode = options.Channel_1_Mode;
    e.optG7T_Mtr1_Dir = options.Mtr1_Dir;
    e.optG7T_Mtr2_Dir = options.Mtr2_Dir;
    e.txtG7T_ACCL = Whole_Text(image.ACCL);
    e.txtG7T_DECL = Whole_Text(image.DECL);
    e.txtG7T_VI = Whole_Text(image.VI);
    e.txtG7T_VM = Whole_Text(image.VM);
    e.txtG7T_MRC = Whole_Text(image.MRC);
    e.txtG7T_MHC = Whole_Text(image.MHC);
    e.txtG7T_HCDT = Whole_Text(image.HCDT);
    Select_By_Text(e.cboG7T_MSEL, SC_G7T_MSEL_List(), image.MSEL);
    Select_By_Index(e.cboInputClk, SC_Clock_List(), image.Input_Clk);
    Select_By_Index(e.cboOutputClk, SC_Clock_List(), image.Output_Clk);
    e.txtG7T_StepW = Whole_Text(image.StepW);
    e.txtG7T_Ratio = Format_Number(static_cast<double>(image.Ratio), QStringLiteral("0.000"));
    e.txtS_S_Debounce = Whole_Text(image.SS_Debounce);
}

void Show_Anti_Stall(const SC_Image& image, const SC_Reply& reply, SC_Entries& e) {
    e.cboEncoder = SC_Combo_Of(SC_Encoder_List(), Whole_Text(image.Encoder_Lines));
    e.txtRatio = Whole_Text(image.AS_Ratio);
    e.txtTrigger = Whole_Text(image.Trigger);
    e.txtMaxStepPer = Period_Counts_To_Text(image.Max_Step_Per, e.lblAS_Units[0]);
    e.txtMaxEncPer = Period_Counts_To_Text(image.Max_Enc_Per, e.lblAS_Units[1]);
    e.chkReset = image.Reset_At_HCDT != 0;
    e.chkAntiStallEnable = image.Anti_Stall_Enable != 0;
    e.chkEM_ME = reply.EM_ME;
}

}  // namespace

QString SC_PWM_Text(int value) {
    return QString::number(value & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

void SC_Show_Decoded(const SC_Image& image, const SC_Reply& reply, const SC_Held& held,
                     int drive_type, SC_Entries& entries) {
    switch (reply.Layout) {
        case SC_Layout_Id::Pre3:
            Show_Pre3(image, held, drive_type, entries);
            return;
        case SC_Layout_Id::V3_Full:
            Show_V3_Full(image, entries);
            break;
        case SC_Layout_Id::V3_PWM: {
            const int registers[4] = {image.PWMMSK, image.PWMPER, image.PWMSFRQ, image.PWMCTL};
            for (int i = 0; i < 4; ++i) {
                entries.txtPWM[i] = SC_PWM_Text(registers[i]);
            }
            break;
        }
        case SC_Layout_Id::V3_Anti_Stall:
            Show_Anti_Stall(image, reply, entries);
            break;
        case SC_Layout_Id::Upgrade:
            break;
    }
    entries.mskUserID = image.User_ID;
}

SC_Display_Settings SC_Display_Settings_For(float v, int letter) {
    const bool U = letter == 'U';
    const bool u = letter == 'u';
    const bool S = letter == 'S';
    if (v < 1.3f) {
        return {false, letter == 's', 1, false};
    }
    if (v == 1.3f) {
        if (U || u) {
            return {true, true, U ? 2 : 1, false};
        }
        return {false, true, 1, true};
    }
    if (v < 2.0f) {
        return {false, false, 0, false};
    }
    if (U || u) {
        return {true, true, U ? 2 : 1, true};
    }
    return {false, !(S && v < 3.0f), 1, true};
}
