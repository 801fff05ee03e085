#include "speed_control/sc_tracking.h"

#include <array>
#include <span>

#include "core/text_value.h"
#include "speed_control/sc_units.h"

namespace {

enum class Kind {
    Coloured,    // compared; the control turns blue, black or red
    Option,      // compared; never coloured
    Mode,        // not compared: a valid report only clears the invalid bit
    Not_Tracked  // a bit without a row: valid reports change neither mask
};

using Differs = bool (*)(const SC_Entries&, const SC_Image&, const SC_Held&);

struct Track_Row {
    std::uint32_t Bit;
    const char* Control;  // the control the field is entered in
    Kind Kind_Of;
    Differs Changed;
    const char* Marked;  // the control that shows the mark (nullptr: Control)
    bool Dark_Red;       // invalid shows dark red
};

bool Number(const QString& text, double held) {
    return Text_Value(text) != held;
}
bool Hex(const QString& text, int held) {
    return Text_Value(QStringLiteral("&H") + text) != static_cast<double>(held);
}
bool Bit_Option(int flags, int bit, int selected) {
    const bool set = (flags & bit) != 0;
    return (set && selected == 0) || (!set && selected == 1);
}
bool Input_Mode(int flags, int selected) {
    const int codes[3] = {0, 12, 4};  // "Volts", "4-20 mA", "0-20 mA"
    const int code = selected >= 0 && selected < 3 ? codes[selected] : 0;
    return code != (flags & 12);
}
double D(std::int64_t value) {
    return static_cast<double>(value);
}

#define ROW(bit, control, kind, expr, marked, dark)                               \
    Track_Row {                                                                   \
        bit, control, kind,                                                       \
            [](const SC_Entries& e, const SC_Image& i, const SC_Held& h) {        \
                static_cast<void>(e), static_cast<void>(i), static_cast<void>(h); \
                return static_cast<bool>(expr);                                   \
            },                                                                    \
            marked, dark                                                          \
    }

namespace O = SC_Bit_Old;
constexpr Kind C = Kind::Coloured;
constexpr Kind P = Kind::Option;

const std::array<Track_Row, 17> Old_Rows = {{
    ROW(O::ACCL, "txtAccl", C, Number(e.txtAccl, D(i.ACCL)), nullptr, false),
    ROW(O::DB, "txtAD_2", C, SC_Analog_Counts(e, false, 2) != i.DB, nullptr, false),
    ROW(O::Range, "txtRange", C, Number(e.txtRange, i.Range), nullptr, false),
    ROW(O::VI, "txtVI", C, Number(e.txtVI, D(i.VI)), nullptr, false),
    ROW(O::VM, "txtVM", C, Number(e.txtVM, D(i.VM)), nullptr, false),
    ROW(O::Sources, "optSources", P, Bit_Option(i.Flags, SC_Flag::Sources_PWM, e.optSources),
        nullptr, false),
    ROW(O::MRC, "txtMRC", C, Number(e.txtMRC, i.MRC), nullptr, false),
    ROW(O::MHC, "txtMHC", C, Number(e.txtMHC, i.MHC), nullptr, false),
    ROW(O::Drive_Mode, "optFull_Half", P,
        (i.Half_Full == 0 && e.optFull_Half != 0) || (i.Half_Full != 0 && e.optFull_Half == 0),
        nullptr, false),
    ROW(O::MSEL, "cboMSEL", C, Number(e.cboMSEL.Text, i.MSEL), nullptr, false),
    ROW(O::DCLT, "optDCLT", P, (i.DCLT == 0 && e.optDCLT == 1) || (i.DCLT != 0 && e.optDCLT == 0),
        nullptr, false),
    ROW(O::Mode, "optMode", Kind::Mode, false, nullptr, false),
    ROW(O::FS, "txtAD_0", C, SC_Analog_Counts(e, false, 0) != i.FullScale, nullptr, false),
    ROW(O::C, "txtAD_1", C, SC_Analog_Counts(e, false, 1) != i.Center, nullptr, false),
    ROW(O::Input_Mode, "optChannel_1_Mode", P, Input_Mode(i.Flags, e.optChannel_1_Mode), nullptr,
        false),
    ROW(O::Mtr1_Dir, "optMtr1_Dir", P, Bit_Option(i.Flags, SC_Flag::Mtr1_CCW, e.optMtr1_Dir),
        nullptr, false),
    ROW(O::Mtr2_Dir, "optMtr2_Dir", P, Bit_Option(i.Flags, SC_Flag::Mtr2_CCW, e.optMtr2_Dir),
        nullptr, false),
}};

namespace V = SC_Bit_V3;

const std::array<Track_Row, 32> V3_Rows = {{
    ROW(V::ACCL, "txtG7T_ACCL", C, Number(e.txtG7T_ACCL, D(i.ACCL)), nullptr, false),
    ROW(V::DECL, "txtG7T_DECL", C, Number(e.txtG7T_DECL, D(i.DECL)), nullptr, false),
    ROW(V::VI, "txtG7T_VI", C, Number(e.txtG7T_VI, D(i.VI)), nullptr, false),
    ROW(V::VM, "txtG7T_VM", C, Number(e.txtG7T_VM, D(i.VM)), nullptr, false),
    ROW(V::MRC, "txtG7T_MRC", C, Number(e.txtG7T_MRC, i.MRC), nullptr, false),
    ROW(V::MHC, "txtG7T_MHC", C, Number(e.txtG7T_MHC, i.MHC), nullptr, false),
    ROW(V::MSEL, "cboG7T_MSEL", C, Number(e.cboG7T_MSEL.Text, i.MSEL), nullptr, false),
    ROW(V::HCDT, "txtG7T_HCDT", C, Number(e.txtG7T_HCDT, D(i.HCDT)), nullptr, false),
    ROW(V::FS, "txtG7T_AD_0", C, SC_Analog_Counts(e, true, 0) != i.FullScale, nullptr, false),
    ROW(V::C, "txtG7T_AD_1", C, SC_Analog_Counts(e, true, 1) != i.Center, nullptr, false),
    ROW(V::DB, "txtG7T_AD_2", C, SC_Analog_Counts(e, true, 2) != i.DB, nullptr, false),
    ROW(V::Sources, "optG7T_Sources", P,
        Bit_Option(i.Flags, SC_Flag::Sources_PWM, e.optG7T_Sources), nullptr, false),
    ROW(V::Input_Mode, "optG7T_Channel_1_Mode", P, Input_Mode(i.Flags, e.optG7T_Channel_1_Mode),
        nullptr, false),
    ROW(V::Mtr1_Dir, "optG7T_Mtr1_Dir", P,
        Bit_Option(i.Flags, SC_Flag::Mtr1_CCW, e.optG7T_Mtr1_Dir), nullptr, false),
    ROW(V::Mtr2_Dir, "optG7T_Mtr2_Dir", P,
        Bit_Option(i.Flags, SC_Flag::Mtr2_CCW, e.optG7T_Mtr2_Dir), nullptr, false),
    ROW(V::Input_Clk, "cboInputClk", C, e.cboInputClk.Index != i.Input_Clk, nullptr, false),
    ROW(V::Output_Clk, "cboOutputClk", C, e.cboOutputClk.Index != i.Output_Clk, nullptr, false),
    ROW(V::StepW, "txtG7T_StepW", C, Number(e.txtG7T_StepW, i.StepW), nullptr, false),
    ROW(V::Ratio, "txtG7T_Ratio", C, static_cast<float>(Text_Value(e.txtG7T_Ratio)) != i.Ratio,
        nullptr, false),
    ROW(V::User_ID, "mskUserID", C, e.mskUserID != i.User_ID, nullptr, true),
    ROW(V::PWMMSK, "txtPWM_0", C, Hex(e.txtPWM[0], i.PWMMSK), nullptr, true),
    ROW(V::PWMPER, "txtPWM_1", C, Hex(e.txtPWM[1], i.PWMPER), nullptr, true),
    ROW(V::PWMSFRQ, "txtPWM_2", C, Hex(e.txtPWM[2], i.PWMSFRQ), nullptr, true),
    ROW(V::PWMCTL, "txtPWM_3", C, Hex(e.txtPWM[3], i.PWMCTL), nullptr, true),
    ROW(V::SS_Debounce, "txtS_S_Debounce", C, Number(e.txtS_S_Debounce, i.SS_Debounce), nullptr,
        false),
    ROW(V::Encoder, "cboEncoder", C, Number(e.cboEncoder.Text, D(h.Encoder_Lines_Read)), nullptr,
        false),
    ROW(V::AS_Ratio, "txtRatio", C, Number(e.txtRatio, i.AS_Ratio), nullptr, false),
    ROW(V::Trigger, "txtTrigger", C, Number(e.txtTrigger, i.Trigger), nullptr, false),
    ROW(V::Reset, "chkReset", C, (e.chkReset ? 1 : 0) != i.Reset_At_HCDT, "txtTrigger", false),
    ROW(V::Max_Step_Per, "txtMaxStepPer", C,
        Period_Text_To_Counts(Text_Value(e.txtMaxStepPer), e.lblAS_Units[0]) != i.Max_Step_Per,
        nullptr, false),
    ROW(V::Max_Enc_Per, "txtMaxEncPer", C,
        Period_Text_To_Counts(Text_Value(e.txtMaxEncPer), e.lblAS_Units[1]) != i.Max_Enc_Per,
        nullptr, false),
    ROW(V::Anti_Stall_Enable, "chkAntiStallEnable", Kind::Not_Tracked, false, nullptr, false),
}};

#undef ROW

std::span<const Track_Row> Rows(bool v3) {
    if (v3) {
        return V3_Rows;
    }
    return Old_Rows;
}

const Track_Row* Find_Row(std::uint64_t bit, bool v3) {
    for (const Track_Row& row : Rows(v3)) {
        if (row.Bit == bit && row.Kind_Of != Kind::Not_Tracked) {
            return &row;
        }
    }
    return nullptr;
}

QString Marked_Control(const Track_Row& row) {
    return QLatin1String(row.Marked != nullptr ? row.Marked : row.Control);
}

}  // namespace

SC_Set_Button Update_Set_Button(const SC_Masks& masks) {
    if (masks.Invalid_Mask != 0) {
        return {false, false};
    }
    return {true, masks.Changed_Mask != 0};
}

std::optional<bool> SC_Field_Changed(std::uint64_t bit, const SC_Entries& entries,
                                     const SC_Image& image, const SC_Held& held, bool v3) {
    const Track_Row* row = Find_Row(bit, v3);
    if (row == nullptr || row->Kind_Of == Kind::Mode) {
        return std::nullopt;
    }
    return row->Changed(entries, image, held);
}

SC_Track_Result SC_Track_Field(std::uint64_t bit, bool valid, const SC_Entries& entries,
                               const SC_Image& image, const SC_Held& held, bool v3,
                               SC_Masks& masks) {
    SC_Track_Result result;
    if (bit == 0) {
        return result;
    }
    result.Acted = true;
    const Track_Row* row = Find_Row(bit, v3);
    // Bits above 2^31 have no place in the masks.
    const std::uint32_t mask_bit = bit <= 0x80000000u ? static_cast<std::uint32_t>(bit) : 0;
    const bool coloured = row != nullptr && row->Kind_Of == Kind::Coloured;
    if (valid) {
        if (row != nullptr) {
            if (row->Kind_Of != Kind::Mode) {
                const bool changed = row->Changed(entries, image, held);
                if (changed) {
                    masks.Changed_Mask |= mask_bit;
                } else {
                    masks.Changed_Mask &= ~mask_bit;
                }
                if (coloured) {
                    result.Control = Marked_Control(*row);
                    result.Mark = changed ? SC_Mark::Blue : SC_Mark::Black;
                }
            }
            masks.Invalid_Mask &= ~mask_bit;
        }
    } else {
        if (coloured) {
            result.Control = Marked_Control(*row);
            result.Mark = row->Dark_Red ? SC_Mark::Dark_Red : SC_Mark::Red;
        }
        masks.Invalid_Mask |= mask_bit;
    }
    result.Set_Button = Update_Set_Button(masks);
    return result;
}

std::uint32_t SC_Bit_Of(const QString& control, bool v3) {
    for (const Track_Row& row : Rows(v3)) {
        if (control == QLatin1String(row.Control)) {
            return row.Bit;
        }
    }
    return 0;
}

const QStringList& SC_Clear_Changes(SC_Masks& masks) {
    static const QStringList controls = {
        "txtRange",        "txtAccl",     "txtVM",        "txtVI",         "txtMRC",
        "txtMHC",          "txtAD_0",     "txtAD_1",      "txtAD_2",       "cboMSEL",
        "txtG7T_ACCL",     "txtG7T_DECL", "txtG7T_VM",    "txtG7T_VI",     "txtG7T_AD_0",
        "txtG7T_AD_1",     "txtG7T_AD_2", "txtG7T_MRC",   "txtG7T_MHC",    "txtG7T_HCDT",
        "cboG7T_MSEL",     "cboInputClk", "cboOutputClk", "txtG7T_Ratio",  "txtG7T_StepW",
        "txtS_S_Debounce", "txtPWM_0",    "txtPWM_1",     "txtPWM_2",      "txtPWM_3",
        "cboEncoder",      "txtRatio",    "txtTrigger",   "txtMaxStepPer", "txtMaxEncPer"};
    masks.Changed_Mask = 0;
    return controls;
}
