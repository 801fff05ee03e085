#include "speed_control/sc_tracking.h"

#include <gtest/gtest.h>

#include "speed_control/sc_units.h"

namespace {

using Setup = void (*)(SC_Entries&, SC_Image&, SC_Held&);

struct TrackCase {
    const char* name;
    bool v3;
    Setup setup;
    std::uint64_t bit;
    bool valid;
    std::uint32_t changed_before, invalid_before;
    const char* control;  // "" when nothing is coloured
    SC_Mark mark;
    std::uint32_t changed_after, invalid_after;
};

namespace O = SC_Bit_Old;
namespace V = SC_Bit_V3;
constexpr SC_Mark None = SC_Mark::None;
constexpr SC_Mark Black = SC_Mark::Black;
constexpr SC_Mark Blue = SC_Mark::Blue;
constexpr SC_Mark Red = SC_Mark::Red;
constexpr SC_Mark Dark_Red = SC_Mark::Dark_Red;

const TrackCase Cases[] = {
    {"held value typed back", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.txtG7T_ACCL = "2000", i.ACCL = 2000; }, V::ACCL,
     true, V::ACCL, 0, "txtG7T_ACCL", Black, 0, 0},
    {"a fraction counts as a change", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.txtG7T_ACCL = "1000.4", i.ACCL = 1000; }, V::ACCL,
     true, 0, 0, "txtG7T_ACCL", Blue, V::ACCL, 0},
    {"analog field compared in its unit", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Analog_Unit[0] = SC_Unit::Volts, e.txtAD[0] = "2.500", i.FullScale = 512;
     },
     O::FS, true, O::FS, O::FS, "txtAD_0", Black, 0, 0},
    {"sources A1 && PWM held and selected", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optSources = 1, i.Flags = 0x41; }, O::Sources,
     true, O::Sources, 0, "", None, 0, 0},
    {"Volts selected against flags 0x41", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optChannel_1_Mode = 0, i.Flags = 0x41; },
     O::Input_Mode, true, O::Input_Mode, 0, "", None, 0, 0},
    {"0-20 mA selected against 4-20 mA held", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optG7T_Channel_1_Mode = 2, i.Flags = 0x0C; },
     V::Input_Mode, true, 0, 0, "", None, V::Input_Mode, 0},
    {"motor 1 CCW held and selected", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optMtr1_Dir = 1, i.Flags = 0x41; }, O::Mtr1_Dir,
     true, 0, 0, "", None, 0, 0},
    {"motor 2 CCW selected, CW held", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optG7T_Mtr2_Dir = 1, i.Flags = 0x41; },
     V::Mtr2_Dir, true, 0, 0, "", None, V::Mtr2_Dir, 0},
    {"half step selected, full step held", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optFull_Half = 1, i.Half_Full = 0; },
     O::Drive_Mode, true, 0, 0, "", None, O::Drive_Mode, 0},
    {"Decel selected, No Decel held", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.optDCLT = 0, i.DCLT = 2; }, O::DCLT, true, 0, 0,
     "", None, O::DCLT, 0},
    {"reset at HCDT marks the trigger box", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.chkReset = true, i.Reset_At_HCDT = 0; }, V::Reset,
     true, 0, 0, "txtTrigger", Blue, V::Reset, 0},
    {"encoder compared with the last read", true,
     [](SC_Entries& e, SC_Image& i, SC_Held& h) {
         e.cboEncoder.Text = "1000", i.Encoder_Lines = 1000, h.Encoder_Lines_Read = 512;
     },
     V::Encoder, true, 0, 0, "cboEncoder", Blue, V::Encoder, 0},
    {"encoder back at the last read", true,
     [](SC_Entries& e, SC_Image& i, SC_Held& h) {
         e.cboEncoder.Text = "512", i.Encoder_Lines = 1000, h.Encoder_Lines_Read = 512;
     },
     V::Encoder, true, V::Encoder, 0, "cboEncoder", Black, 0, 0},
    {"period compared in 50 ns counts", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.lblAS_Units[0] = "mSec", e.txtMaxStepPer = "1.000", i.Max_Step_Per = 20;
     },
     V::Max_Step_Per, true, V::Max_Step_Per, 0, "txtMaxStepPer", Black, 0, 0},
    {"ratio compared in single precision", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.txtG7T_Ratio = "1.2345", i.Ratio = 1.2345f; },
     V::Ratio, true, V::Ratio, 0, "txtG7T_Ratio", Black, 0, 0},
    {"ratio to thousandths differs", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.txtG7T_Ratio = "1.234", i.Ratio = 1.2345f; },
     V::Ratio, true, 0, 0, "txtG7T_Ratio", Blue, V::Ratio, 0},
    {"PWM box read as hex", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.txtPWM[1] = "5a", i.PWMPER = 90; }, V::PWMPER,
     true, V::PWMPER, 0, "txtPWM_1", Black, 0, 0},
    {"User ID compared with case", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.mskUserID = "kvl", i.User_ID = "KVL"; },
     V::User_ID, true, 0, 0, "mskUserID", Blue, V::User_ID, 0},
    {"clock list position", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.cboOutputClk.Index = 1, i.Output_Clk = 1; },
     V::Output_Clk, true, V::Output_Clk, 0, "cboOutputClk", Black, 0, 0},
    {"invalid PWM box is dark red", true, [](SC_Entries&, SC_Image&, SC_Held&) {}, V::PWMCTL, false,
     V::PWMCTL, 0, "txtPWM_3", Dark_Red, V::PWMCTL, V::PWMCTL},
    {"invalid User ID is dark red", true, [](SC_Entries&, SC_Image&, SC_Held&) {}, V::User_ID,
     false, 0, 0, "mskUserID", Dark_Red, 0, V::User_ID},
    {"invalid HCDT is red", true, [](SC_Entries&, SC_Image&, SC_Held&) {}, V::HCDT, false, 0, 0,
     "txtG7T_HCDT", Red, 0, V::HCDT},
    {"invalid option is not coloured", false, [](SC_Entries&, SC_Image&, SC_Held&) {}, O::Sources,
     false, 0, 0, "", None, 0, O::Sources},
    {"valid mode only clears its invalid bit", false, [](SC_Entries&, SC_Image&, SC_Held&) {},
     O::Mode, true, O::VM, O::Mode | O::VM, "", None, O::VM, O::VM},
    {"invalid mode sets its invalid bit", false, [](SC_Entries&, SC_Image&, SC_Held&) {}, O::Mode,
     false, 0, 0, "", None, 0, O::Mode},
    {"anti-stall enable changes no mask", true, [](SC_Entries&, SC_Image&, SC_Held&) {},
     V::Anti_Stall_Enable, true, V::ACCL, V::Anti_Stall_Enable, "", None, V::ACCL,
     V::Anti_Stall_Enable},
    {"version-3 bit in the old layout changes no mask", false,
     [](SC_Entries&, SC_Image&, SC_Held&) {}, V::PWMMSK, true, 0, V::PWMMSK, "", None, 0,
     V::PWMMSK},
    {"bit without a row still sets its invalid bit", false, [](SC_Entries&, SC_Image&, SC_Held&) {},
     V::PWMMSK, false, 0, 0, "", None, 0, V::PWMMSK},
};

TEST(ScTracking, OneReport) {
    for (const TrackCase& c : Cases) {
        SCOPED_TRACE(c.name);
        SC_Entries entries;
        SC_Image image;
        SC_Held held;
        c.setup(entries, image, held);
        SC_Masks masks{c.changed_before, c.invalid_before};
        const SC_Track_Result result =
            SC_Track_Field(c.bit, c.valid, entries, image, held, c.v3, masks);
        EXPECT_TRUE(result.Acted);
        EXPECT_EQ(result.Control, QString::fromLatin1(c.control));
        EXPECT_EQ(result.Mark, c.mark);
        EXPECT_EQ(masks.Changed_Mask, c.changed_after);
        EXPECT_EQ(masks.Invalid_Mask, c.invalid_after);
        EXPECT_EQ(result.Set_Button.Enabled, c.invalid_after == 0);
        EXPECT_EQ(result.Set_Button.Bold, c.invalid_after == 0 && c.changed_after != 0);
    }
}

TEST(ScTracking, BitZeroDoesNothing) {
    SC_Masks masks{5, 0};
    const SC_Track_Result result =
        SC_Track_Field(0, false, SC_Entries{}, SC_Image{}, SC_Held{}, true, masks);
    EXPECT_FALSE(result.Acted);
    EXPECT_TRUE(result.Control.isEmpty());
    EXPECT_EQ(masks.Changed_Mask, 5u);
    EXPECT_EQ(masks.Invalid_Mask, 0u);
}

// A sequence of reports as the editor makes them while the user types.
class ScTrackingSequence : public testing::Test {
  protected:
    SC_Track_Result Report(std::uint64_t bit, bool valid) {
        return SC_Track_Field(bit, valid, entries_, image_, held_, true, masks_);
    }
    SC_Entries entries_;
    SC_Image image_;
    SC_Held held_;
    SC_Masks masks_;
};

TEST_F(ScTrackingSequence, HcdtOutOfRangeThenCorrected) {
    image_.HCDT = 500;
    entries_.txtG7T_HCDT = "70000";
    SC_Track_Result r = Report(V::HCDT, false);
    EXPECT_EQ(r.Mark, Red);
    EXPECT_FALSE(r.Set_Button.Enabled);
    entries_.txtG7T_HCDT = "600";
    r = Report(V::HCDT, true);
    EXPECT_EQ(r.Mark, Blue);
    EXPECT_TRUE(r.Set_Button.Enabled);
    EXPECT_TRUE(r.Set_Button.Bold);
    entries_.txtG7T_HCDT = "500";
    r = Report(V::HCDT, true);
    EXPECT_EQ(r.Mark, Black);
    EXPECT_FALSE(r.Set_Button.Bold);
}

TEST_F(ScTrackingSequence, ClockMovedAwayAndBackWhileStepWidthIsInvalid) {
    image_.Output_Clk = 0;
    EXPECT_EQ(Report(V::StepW, false).Mark, Red);
    entries_.cboOutputClk = {2, "Step Up/Dn"};
    EXPECT_EQ(Report(V::Output_Clk, true).Mark, Blue);
    entries_.cboOutputClk = {0, "Step - Dir"};
    const SC_Track_Result r = Report(V::Output_Clk, true);
    EXPECT_EQ(r.Control, QStringLiteral("cboOutputClk"));
    EXPECT_EQ(r.Mark, Black);
    EXPECT_FALSE(r.Set_Button.Enabled);
}

TEST_F(ScTrackingSequence, TwoInvalidFieldsKeepSetDisabledUntilBothAreCorrected) {
    image_.MRC = 25;
    image_.MHC = 5;
    Report(V::MRC, false);
    Report(V::MHC, false);
    entries_.txtG7T_MRC = "25";
    EXPECT_FALSE(Report(V::MRC, true).Set_Button.Enabled);
    entries_.txtG7T_MHC = "6";
    const SC_Track_Result r = Report(V::MHC, true);
    EXPECT_TRUE(r.Set_Button.Enabled);
    EXPECT_TRUE(r.Set_Button.Bold);
}

TEST_F(ScTrackingSequence, ResetToggledAwayAndBack) {
    image_.Reset_At_HCDT = 1;
    entries_.chkReset = false;
    SC_Track_Result r = Report(V::Reset, true);
    EXPECT_EQ(r.Control, QStringLiteral("txtTrigger"));
    EXPECT_EQ(r.Mark, Blue);
    entries_.chkReset = true;
    r = Report(V::Reset, true);
    EXPECT_EQ(r.Mark, Black);
    EXPECT_EQ(masks_.Changed_Mask, 0u);
}

TEST(ScTracking, ClearChangesKeepsInvalidMarks) {
    SC_Masks masks{V::ACCL | V::User_ID, V::HCDT};
    const QStringList& controls = SC_Clear_Changes(masks);
    EXPECT_EQ(masks.Changed_Mask, 0u);
    EXPECT_EQ(masks.Invalid_Mask, V::HCDT);
    EXPECT_TRUE(controls.contains("txtPWM_3"));
    EXPECT_TRUE(controls.contains("txtMaxEncPer"));
    EXPECT_TRUE(controls.contains("txtAD_0"));
    EXPECT_FALSE(controls.contains("mskUserID"));
    EXPECT_FALSE(Update_Set_Button(masks).Enabled);
}

// Every row of both layouts: starting from entries that show the held image,
// changing the row's entry marks exactly that row, its control turns blue (or
// stays uncoloured for an option) and red or dark red when reported invalid.
struct RowCase {
    bool v3;
    std::uint32_t bit;
    const char* control;  // the control marked; "" for an option group
    void (*change)(SC_Entries&);
    SC_Mark invalid;
};

const RowCase Row_Cases[] = {
    {false, O::ACCL, "txtAccl", [](SC_Entries& e) { e.txtAccl = "3000"; }, Red},
    {false, O::DB, "txtAD_2", [](SC_Entries& e) { e.txtAD[2] = "2"; }, Red},
    {false, O::Range, "txtRange", [](SC_Entries& e) { e.txtRange = "4"; }, Red},
    {false, O::VI, "txtVI", [](SC_Entries& e) { e.txtVI = "500"; }, Red},
    {false, O::VM, "txtVM", [](SC_Entries& e) { e.txtVM = "30000"; }, Red},
    {false, O::Sources, "", [](SC_Entries& e) { e.optSources = 1; }, None},
    {false, O::MRC, "txtMRC", [](SC_Entries& e) { e.txtMRC = "30"; }, Red},
    {false, O::MHC, "txtMHC", [](SC_Entries& e) { e.txtMHC = "6"; }, Red},
    {false, O::Drive_Mode, "", [](SC_Entries& e) { e.optFull_Half = 0; }, None},
    {false, O::MSEL, "cboMSEL",
     [](SC_Entries& e) {
         e.cboMSEL = {12, "250"};
     },
     Red},
    {false, O::DCLT, "", [](SC_Entries& e) { e.optDCLT = 1; }, None},
    {false, O::FS, "txtAD_0", [](SC_Entries& e) { e.txtAD[0] = "1000"; }, Red},
    {false, O::C, "txtAD_1", [](SC_Entries& e) { e.txtAD[1] = "5"; }, Red},
    {false, O::Input_Mode, "", [](SC_Entries& e) { e.optChannel_1_Mode = 2; }, None},
    {false, O::Mtr1_Dir, "", [](SC_Entries& e) { e.optMtr1_Dir = 1; }, None},
    {false, O::Mtr2_Dir, "", [](SC_Entries& e) { e.optMtr2_Dir = 1; }, None},
    {true, V::ACCL, "txtG7T_ACCL", [](SC_Entries& e) { e.txtG7T_ACCL = "300000"; }, Red},
    {true, V::DECL, "txtG7T_DECL", [](SC_Entries& e) { e.txtG7T_DECL = "300000"; }, Red},
    {true, V::VI, "txtG7T_VI", [](SC_Entries& e) { e.txtG7T_VI = "60000"; }, Red},
    {true, V::VM, "txtG7T_VM", [](SC_Entries& e) { e.txtG7T_VM = "900000"; }, Red},
    {true, V::MRC, "txtG7T_MRC", [](SC_Entries& e) { e.txtG7T_MRC = "30"; }, Red},
    {true, V::MHC, "txtG7T_MHC", [](SC_Entries& e) { e.txtG7T_MHC = "6"; }, Red},
    {true, V::MSEL, "cboG7T_MSEL",
     [](SC_Entries& e) {
         e.cboG7T_MSEL = {18, "250"};
     },
     Red},
    {true, V::HCDT, "txtG7T_HCDT", [](SC_Entries& e) { e.txtG7T_HCDT = "600"; }, Red},
    {true, V::FS, "txtG7T_AD_0", [](SC_Entries& e) { e.txtG7T_AD[0] = "1000"; }, Red},
    {true, V::C, "txtG7T_AD_1", [](SC_Entries& e) { e.txtG7T_AD[1] = "5"; }, Red},
    {true, V::DB, "txtG7T_AD_2", [](SC_Entries& e) { e.txtG7T_AD[2] = "2"; }, Red},
    {true, V::Sources, "", [](SC_Entries& e) { e.optG7T_Sources = 1; }, None},
    {true, V::Input_Mode, "", [](SC_Entries& e) { e.optG7T_Channel_1_Mode = 1; }, None},
    {true, V::Mtr1_Dir, "", [](SC_Entries& e) { e.optG7T_Mtr1_Dir = 1; }, None},
    {true, V::Mtr2_Dir, "", [](SC_Entries& e) { e.optG7T_Mtr2_Dir = 1; }, None},
    {true, V::Input_Clk, "cboInputClk",
     [](SC_Entries& e) {
         e.cboInputClk = {1, "Quadrature"};
     },
     Red},
    {true, V::Output_Clk, "cboOutputClk",
     [](SC_Entries& e) {
         e.cboOutputClk = {2, "Step Up/Dn"};
     },
     Red},
    {true, V::StepW, "txtG7T_StepW", [](SC_Entries& e) { e.txtG7T_StepW = "20"; }, Red},
    {true, V::Ratio, "txtG7T_Ratio", [](SC_Entries& e) { e.txtG7T_Ratio = "1.500"; }, Red},
    {true, V::User_ID, "mskUserID", [](SC_Entries& e) { e.mskUserID = "ABC"; }, Dark_Red},
    {true, V::PWMMSK, "txtPWM_0", [](SC_Entries& e) { e.txtPWM[0] = "67"; }, Dark_Red},
    {true, V::PWMPER, "txtPWM_1", [](SC_Entries& e) { e.txtPWM[1] = "5B"; }, Dark_Red},
    {true, V::PWMSFRQ, "txtPWM_2", [](SC_Entries& e) { e.txtPWM[2] = "AB"; }, Dark_Red},
    {true, V::PWMCTL, "txtPWM_3", [](SC_Entries& e) { e.txtPWM[3] = "23"; }, Dark_Red},
    {true, V::SS_Debounce, "txtS_S_Debounce", [](SC_Entries& e) { e.txtS_S_Debounce = "3"; }, Red},
    {true, V::Encoder, "cboEncoder",
     [](SC_Entries& e) {
         e.cboEncoder = {16, "1000"};
     },
     Red},
    {true, V::AS_Ratio, "txtRatio", [](SC_Entries& e) { e.txtRatio = "26"; }, Red},
    {true, V::Trigger, "txtTrigger", [](SC_Entries& e) { e.txtTrigger = "2"; }, Red},
    {true, V::Reset, "txtTrigger", [](SC_Entries& e) { e.chkReset = true; }, Red},
    {true, V::Max_Step_Per, "txtMaxStepPer", [](SC_Entries& e) { e.txtMaxStepPer = "2000"; }, Red},
    {true, V::Max_Enc_Per, "txtMaxEncPer", [](SC_Entries& e) { e.txtMaxEncPer = "2000"; }, Red},
};

// The held default image matches the default entries of the old layout; for
// version 3 these fields differ (periods of 1000 ns are 20 counts of 50 ns).
void Show_V3_Defaults(SC_Image& image) {
    image.ACCL = 256000;
    image.DECL = 256000;
    image.VI = 51200;
    image.VM = 1024000;
    image.StepW = 10;
    image.Max_Step_Per = 20;
    image.Max_Enc_Per = 20;
}

TEST(ScTracking, EveryRowComparesItsOwnEntry) {
    for (bool v3 : {false, true}) {
        // Each compared row of the layout has exactly one case.
        for (int k = 0; k < 32; ++k) {
            const std::uint32_t bit = 1u << k;
            const bool compared = SC_Field_Changed(bit, {}, {}, {}, v3).has_value();
            int cases = 0;
            for (const RowCase& c : Row_Cases) {
                cases += c.v3 == v3 && c.bit == bit ? 1 : 0;
            }
            EXPECT_EQ(cases, compared ? 1 : 0) << "v3 " << v3 << " bit " << bit;
        }
    }
    for (const RowCase& c : Row_Cases) {
        SCOPED_TRACE(testing::Message() << "v3 " << c.v3 << " bit " << c.bit);
        SC_Image image;
        if (c.v3) {
            Show_V3_Defaults(image);
        }
        const SC_Held held;
        SC_Entries entries;
        for (int k = 0; k < 32; ++k) {
            EXPECT_NE(SC_Field_Changed(1u << k, entries, image, held, c.v3), true) << (1u << k);
        }
        c.change(entries);
        for (int k = 0; k < 32; ++k) {
            const std::uint32_t bit = 1u << k;
            const bool changed = SC_Field_Changed(bit, entries, image, held, c.v3).value_or(false);
            EXPECT_EQ(changed, bit == c.bit) << bit;
        }
        SC_Masks masks;
        SC_Track_Result result = SC_Track_Field(c.bit, true, entries, image, held, c.v3, masks);
        EXPECT_EQ(result.Control, QString::fromLatin1(c.control));
        EXPECT_EQ(result.Mark, *c.control != 0 ? Blue : None);
        EXPECT_EQ(masks.Changed_Mask, c.bit);
        EXPECT_TRUE(result.Set_Button.Bold);

        result = SC_Track_Field(c.bit, false, entries, image, held, c.v3, masks);
        EXPECT_EQ(result.Control, QString::fromLatin1(c.control));
        EXPECT_EQ(result.Mark, c.invalid);
        EXPECT_EQ(masks.Invalid_Mask, c.bit);
        // The Reset row marks the Trigger box, whose own bit is the trigger's.
        if (*c.control != 0 && c.bit != V::Reset) {
            EXPECT_EQ(SC_Bit_Of(QString::fromLatin1(c.control), c.v3), c.bit);
        }
    }
}

TEST(ScTracking, BitsOfControls) {
    EXPECT_EQ(SC_Bit_Of("txtAD_2", false), O::DB);
    EXPECT_EQ(SC_Bit_Of("txtG7T_AD_2", true), V::DB);
    EXPECT_EQ(SC_Bit_Of("txtG7T_AD_2", false), 0u);
    EXPECT_EQ(SC_Bit_Of("optMode", false), O::Mode);
    EXPECT_EQ(SC_Bit_Of("chkAntiStallEnable", true), 2147483648u);
    EXPECT_EQ(SC_Field_Changed(V::Anti_Stall_Enable, {}, {}, {}, true), std::nullopt);
}

}  // namespace
