/*
 * Tests SC_Track_Field. For one reported field, it compares the entry with the held image, updates
 * the shared changed and invalid masks, and reports which control to colour, with which mark, and
 * how the Set button should look. Three kinds of test cover it: a table of single reports, a
 * fixture that replays a sequence of reports over shared masks, and a sweep over every compared
 * row of both layouts. Local helpers map fields to control names and back through the
 * SC_All_Settings rows, so the tests check the control a result names and not just its field.
 */
#include "speed_control/sc_tracking.h"

#include <gtest/gtest.h>

#include "speed_control/sc_units.h"

namespace {

// The tables name fields by their old mark names and write mark sets as 0,
// one field, or fields joined by |.
namespace O {
using enum SC_Field;
// using enum brings every SC_Field into scope, so a table can write O::ACCL for any field; only
// the renamed fields need aliases.
constexpr SC_Field FS = FullScale, C = Center, Drive_Mode = Half_Full;
}  // namespace O
namespace V {
using enum SC_Field;
constexpr SC_Field FS = FullScale, C = Center, Encoder = Encoder_Lines, Reset = Reset_At_HCDT;
}  // namespace V
// The implicit constructors let a table cell be 0 for the empty set, a single field, or a set
// built with | below. The int value itself is ignored.
struct Marks {
    Marks(int) {}
    Marks(SC_Field field) : Set(SC_Fields({field})) {}
    Marks(SC_Field_Set set) : Set(set) {}
    SC_Field_Set Set;
};
// Joins exactly two fields. A third cannot be chained with |, since no overload here takes a set
// on the left.
SC_Field_Set operator|(SC_Field a, SC_Field b) {
    return SC_Fields({a, b});
}

// The control that shows a result's mark in a layout; "" when none.
QString Control_Of(const SC_Track_Result& result, bool v3) {
    // A result that marks nothing maps to empty text, which matches the table's "" for uncoloured
    // cases.
    if (!result.Marked) {
        return {};
    }
    // Looks up the marked field's setting row and takes the control name from the layout under
    // test.
    return QString::fromLatin1(SC_Setting_Of(*result.Marked).In(v3).Control);
}
// The field of a control in a layout, by the description rows.
std::optional<SC_Field> Field_Of(const QString& control, bool v3) {
    // Rows whose control is null in this layout are skipped and the first matching row wins, so a
    // name from the other layout yields nullopt.
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (setting.In(v3).Control != nullptr && control == QLatin1String(setting.In(v3).Control)) {
            return setting.Field;
        }
    }
    return std::nullopt;
}
// The controls of both layouts whose fields are in a set.
QStringList Controls_Of(const SC_Field_Set& fields) {
    QStringList controls;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (SC_Has(fields, setting.Field)) {
            // A field can add two names, one for each layout that has a control for it.
            for (bool v3 : {false, true}) {
                if (setting.In(v3).Control != nullptr) {
                    controls << QString::fromLatin1(setting.In(v3).Control);
                }
            }
        }
    }
    return controls;
}

using Setup = void (*)(SC_Entries&, SC_Image&, SC_Held&);

// One report: the layout, the setup that fills entries, image and held values, the field and
// validity reported, the masks before the call, and the control, mark and masks expected after it.
struct TrackCase {
    const char* name;
    bool v3;
    Setup setup;
    SC_Field bit;
    bool valid;
    Marks changed_before, invalid_before;
    const char* control;  // "" when nothing is coloured
    SC_Mark mark;
    Marks changed_after, invalid_after;
};

constexpr SC_Mark None = SC_Mark::None;
constexpr SC_Mark Black = SC_Mark::Black;
constexpr SC_Mark Blue = SC_Mark::Blue;
constexpr SC_Mark Red = SC_Mark::Red;
constexpr SC_Mark Dark_Red = SC_Mark::Dark_Red;

// In the first case ACCL starts marked changed, but the entry 2000 now equals the held 2000. The
// call therefore clears the bit and marks txtG7T_ACCL black. In the second case, 1000.4 against
// 1000 sets the bit and marks it blue. Invalid reports set the invalid bit and mark dark red for
// the User ID and PWM boxes, red for other text boxes, and nothing for option groups.
const TrackCase Cases[] = {
    {"held value typed back", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Text(SC_Field::ACCL, true) = "2000", i.ACCL = 2000;
     },
     V::ACCL, true, V::ACCL, 0, "txtG7T_ACCL", Black, 0, 0},
    {"a fraction counts as a change", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Text(SC_Field::ACCL, true) = "1000.4", i.ACCL = 1000;
     },
     V::ACCL, true, 0, 0, "txtG7T_ACCL", Blue, V::ACCL, 0},
    {"analog field compared in its unit", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // In volts, 2.500 matches the held count 512, so the entry is converted from its unit
         // before the comparison.
         e.Analog_Unit[0] = SC_Unit::Volts, e.Text(SC_Field::FullScale, false) = "2.500",
         i.FullScale = 512;
     },
     O::FS, true, O::FS, O::FS, "txtAD_0", Black, 0, 0},
    {"sources A1 && PWM held and selected", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // Option groups name no control: a held option that is selected again clears its changed
         // bit with mark None.
         e.Index(SC_Field::Sources, false) = 1, i.Flags = 0x41;
     },
     O::Sources, true, O::Sources, 0, "", None, 0, 0},
    {"Volts selected against flags 0x41", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Index(SC_Field::Input_Mode, false) = 0, i.Flags = 0x41;
     },
     O::Input_Mode, true, O::Input_Mode, 0, "", None, 0, 0},
    {"0-20 mA selected against 4-20 mA held", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // Index 2 against the held flags counts as a change and sets the changed bit, though no
         // control is coloured.
         e.Index(SC_Field::Input_Mode, true) = 2, i.Flags = 0x0C;
     },
     V::Input_Mode, true, 0, 0, "", None, V::Input_Mode, 0},
    {"motor 1 CCW held and selected", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Index(SC_Field::Mtr1_Dir, false) = 1, i.Flags = 0x41;
     },
     O::Mtr1_Dir, true, 0, 0, "", None, 0, 0},
    {"motor 2 CCW selected, CW held", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Index(SC_Field::Mtr2_Dir, true) = 1, i.Flags = 0x41;
     },
     V::Mtr2_Dir, true, 0, 0, "", None, V::Mtr2_Dir, 0},
    {"half step selected, full step held", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.Index(SC_Field::Half_Full, false) = 1, i.Half_Full = 0;
     },
     O::Drive_Mode, true, 0, 0, "", None, O::Drive_Mode, 0},
    {"Decel selected, No Decel held", false,
     [](SC_Entries& e, SC_Image& i, SC_Held&) { e.Index(SC_Field::DCLT, false) = 0, i.DCLT = 2; },
     O::DCLT, true, 0, 0, "", None, O::DCLT, 0},
    {"reset at HCDT marks the trigger box", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // The reset flag's mark is reported on the trigger box, txtTrigger.
         e.Index(SC_Field::Reset_At_HCDT, true) = true, i.Reset_At_HCDT = 0;
     },
     V::Reset, true, 0, 0, "txtTrigger", Blue, V::Reset, 0},
    {"encoder compared with the last read", true,
     [](SC_Entries& e, SC_Image& i, SC_Held& h) {
         // The entry is compared with the held encoder read (512), not with the image's 1000, so
         // 1000 counts as a change.
         e.At(SC_Field::Encoder_Lines, true).Text = "1000", i.Encoder_Lines = 1000,
                                       h.Encoder_Lines_Read = 512;
     },
     V::Encoder, true, 0, 0, "cboEncoder", Blue, V::Encoder, 0},
    {"encoder back at the last read", true,
     [](SC_Entries& e, SC_Image& i, SC_Held& h) {
         e.At(SC_Field::Encoder_Lines, true).Text = "512", i.Encoder_Lines = 1000,
                                       h.Encoder_Lines_Read = 512;
     },
     V::Encoder, true, V::Encoder, 0, "cboEncoder", Black, 0, 0},
    {"period compared in 50 ns counts", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // 1.000 mSec is 20 counts of 50 ns, which equals the held 20.
         e.lblAS_Units[0] = "mSec", e.Text(SC_Field::Max_Step_Per, true) = "1.000",
         i.Max_Step_Per = 20;
     },
     V::Max_Step_Per, true, V::Max_Step_Per, 0, "txtMaxStepPer", Black, 0, 0},
    {"ratio compared in single precision", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // Compared in single precision, the text 1.2345 equals the float 1.2345f.
         e.Text(SC_Field::Ratio, true) = "1.2345", i.Ratio = 1.2345f;
     },
     V::Ratio, true, V::Ratio, 0, "txtG7T_Ratio", Black, 0, 0},
    {"ratio to thousandths differs", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // The text 1.234 differs from the held 1.2345f, so the comparison does not stop at
         // thousandths.
         e.Text(SC_Field::Ratio, true) = "1.234", i.Ratio = 1.2345f;
     },
     V::Ratio, true, 0, 0, "txtG7T_Ratio", Blue, V::Ratio, 0},
    {"PWM box read as hex", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // The PWM text is read as hex, and 5a is 90.
         e.Text(SC_Field::PWMPER, true) = "5a", i.PWMPER = 90;
     },
     V::PWMPER, true, V::PWMPER, 0, "txtPWM_1", Black, 0, 0},
    {"User ID compared with case", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         // Lower-case kvl differs from the held KVL, because the User ID comparison keeps case.
         e.Text(SC_Field::User_ID, true) = "kvl", i.User_ID = "KVL";
     },
     V::User_ID, true, 0, 0, "mskUserID", Blue, V::User_ID, 0},
    {"clock list position", true,
     [](SC_Entries& e, SC_Image& i, SC_Held&) {
         e.At(SC_Field::Output_Clk, true).Index = 1, i.Output_Clk = 1;
     },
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

// The expected masks fix the Set button: it is enabled exactly when no field is invalid after the
// call, and bold when it is enabled and some field is changed.
TEST(ScTracking, OneReport) {
    for (const TrackCase& c : Cases) {
        SCOPED_TRACE(c.name);
        SC_Entries entries;
        SC_Image image;
        SC_Held held;
        c.setup(entries, image, held);
        // The masks start from the case's before-sets, and the call updates them in place.
        SC_Masks masks{c.changed_before.Set, c.invalid_before.Set};
        const SC_Track_Result result =
            SC_Track_Field(c.bit, c.valid, entries, image, held, c.v3, masks);
        EXPECT_TRUE(result.Acted);
        EXPECT_EQ(Control_Of(result, c.v3), QString::fromLatin1(c.control));
        EXPECT_EQ(result.Mark, c.mark);
        EXPECT_EQ(masks.Changed_Mask, c.changed_after.Set);
        EXPECT_EQ(masks.Invalid_Mask, c.invalid_after.Set);
        EXPECT_EQ(result.Set_Button.Enabled, c.invalid_after.Set.none());
        EXPECT_EQ(result.Set_Button.Bold, c.invalid_after.Set.none() && c.changed_after.Set.any());
    }
}

// SC_Track_Field does not act on EM_ME. The result has Acted false and no mark, and both masks are
// left exactly as given.
TEST(ScTracking, AFieldNeverReportedDoesNothing) {
    const SC_Field_Set before = V::ACCL | V::VI;
    SC_Masks masks{before, {}};
    const SC_Track_Result result =
        SC_Track_Field(V::EM_ME, false, SC_Entries{}, SC_Image{}, SC_Held{}, true, masks);
    EXPECT_FALSE(result.Acted);
    EXPECT_FALSE(result.Marked.has_value());
    EXPECT_EQ(masks.Changed_Mask, before);
    EXPECT_TRUE(masks.Invalid_Mask.none());
}

// A sequence of reports as the editor makes them while the user types.
class ScTrackingSequence : public testing::Test {
  protected:
    // Every report uses the version-3 layout and the fixture's shared entries, image, held values
    // and masks, so each call sees the masks the previous one left.
    SC_Track_Result Report(SC_Field bit, bool valid) {
        return SC_Track_Field(bit, valid, entries_, image_, held_, true, masks_);
    }
    SC_Entries entries_;
    SC_Image image_;
    SC_Held held_;
    SC_Masks masks_;
};

// The held value is 500. Reporting 70000 invalid gives red and disables Set. Reporting 600 valid,
// but different, gives blue and makes Set enabled and bold. Typing 500 back gives black, and bold
// goes off because no field is left changed.
TEST_F(ScTrackingSequence, HcdtOutOfRangeThenCorrected) {
    image_.HCDT = 500;
    entries_.Text(SC_Field::HCDT, true) = "70000";
    SC_Track_Result r = Report(V::HCDT, false);
    EXPECT_EQ(r.Mark, Red);
    EXPECT_FALSE(r.Set_Button.Enabled);
    entries_.Text(SC_Field::HCDT, true) = "600";
    r = Report(V::HCDT, true);
    EXPECT_EQ(r.Mark, Blue);
    EXPECT_TRUE(r.Set_Button.Enabled);
    EXPECT_TRUE(r.Set_Button.Bold);
    entries_.Text(SC_Field::HCDT, true) = "500";
    r = Report(V::HCDT, true);
    EXPECT_EQ(r.Mark, Black);
    EXPECT_FALSE(r.Set_Button.Bold);
}

// StepW stays in the invalid mask throughout. Returning the clock to its held position 0 turns its
// mark black again, but Set remains disabled.
TEST_F(ScTrackingSequence, ClockMovedAwayAndBackWhileStepWidthIsInvalid) {
    image_.Output_Clk = 0;
    EXPECT_EQ(Report(V::StepW, false).Mark, Red);
    entries_.At(SC_Field::Output_Clk, true) = {2, "Step Up/Dn"};
    EXPECT_EQ(Report(V::Output_Clk, true).Mark, Blue);
    entries_.At(SC_Field::Output_Clk, true) = {0, "Step - Dir"};
    const SC_Track_Result r = Report(V::Output_Clk, true);
    EXPECT_EQ(Control_Of(r, true), QStringLiteral("cboOutputClk"));
    EXPECT_EQ(r.Mark, Black);
    EXPECT_FALSE(r.Set_Button.Enabled);
}

// After MRC is corrected to its held 25, MHC is still invalid, so Set stays disabled. MHC 6
// differs from the held 5, so the second correction enables Set and makes it bold.
TEST_F(ScTrackingSequence, TwoInvalidFieldsKeepSetDisabledUntilBothAreCorrected) {
    image_.MRC = 25;
    image_.MHC = 5;
    Report(V::MRC, false);
    Report(V::MHC, false);
    entries_.Text(SC_Field::MRC, true) = "25";
    EXPECT_FALSE(Report(V::MRC, true).Set_Button.Enabled);
    entries_.Text(SC_Field::MHC, true) = "6";
    const SC_Track_Result r = Report(V::MHC, true);
    EXPECT_TRUE(r.Set_Button.Enabled);
    EXPECT_TRUE(r.Set_Button.Bold);
}

// Turning the reset off against the held 1 marks the trigger box blue. Turning it back on marks it
// black and leaves no field changed.
TEST_F(ScTrackingSequence, ResetToggledAwayAndBack) {
    image_.Reset_At_HCDT = 1;
    entries_.Index(SC_Field::Reset_At_HCDT, true) = false;
    SC_Track_Result r = Report(V::Reset, true);
    EXPECT_EQ(Control_Of(r, true), QStringLiteral("txtTrigger"));
    EXPECT_EQ(r.Mark, Blue);
    entries_.Index(SC_Field::Reset_At_HCDT, true) = true;
    r = Report(V::Reset, true);
    EXPECT_EQ(r.Mark, Black);
    EXPECT_TRUE(masks_.Changed_Mask.none());
}

// SC_Clear_Changes empties the changed mask, keeps the invalid one, and returns a field set. That
// set's controls include txtPWM_3, txtMaxEncPer and txtAD_0 but not mskUserID, even though User_ID
// was changed. With HCDT still invalid, Set stays disabled.
TEST(ScTracking, ClearChangesKeepsInvalidMarks) {
    SC_Masks masks{V::ACCL | V::User_ID, SC_Fields({V::HCDT})};
    const QStringList controls = Controls_Of(SC_Clear_Changes(masks));
    EXPECT_TRUE(masks.Changed_Mask.none());
    EXPECT_EQ(masks.Invalid_Mask, SC_Fields({V::HCDT}));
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
    SC_Field bit;
    const char* control;  // the control marked; "" for an option group
    void (*change)(SC_Entries&);
    // The mark expected when the row is then reported invalid: Red for most rows, Dark_Red for the
    // User ID and PWM boxes, None for option groups.
    SC_Mark invalid;
};

// The table holds exactly one row per compared field of each layout; the first loop of
// EveryRowComparesItsOwnEntry enforces this. Each change moves one entry away from the default
// entries.
const RowCase Row_Cases[] = {
    {false, O::ACCL, "txtAccl", [](SC_Entries& e) { e.Text(SC_Field::ACCL, false) = "3000"; }, Red},
    {false, O::DB, "txtAD_2", [](SC_Entries& e) { e.Text(SC_Field::DB, false) = "2"; }, Red},
    {false, O::Range, "txtRange", [](SC_Entries& e) { e.Text(SC_Field::Range, false) = "4"; }, Red},
    {false, O::VI, "txtVI", [](SC_Entries& e) { e.Text(SC_Field::VI, false) = "500"; }, Red},
    {false, O::VM, "txtVM", [](SC_Entries& e) { e.Text(SC_Field::VM, false) = "30000"; }, Red},
    {false, O::Sources, "", [](SC_Entries& e) { e.Index(SC_Field::Sources, false) = 1; }, None},
    {false, O::MRC, "txtMRC", [](SC_Entries& e) { e.Text(SC_Field::MRC, false) = "30"; }, Red},
    {false, O::MHC, "txtMHC", [](SC_Entries& e) { e.Text(SC_Field::MHC, false) = "6"; }, Red},
    {false, O::Drive_Mode, "", [](SC_Entries& e) { e.Index(SC_Field::Half_Full, false) = 0; },
     None},
    {false, O::MSEL, "cboMSEL",
     [](SC_Entries& e) {
         e.At(SC_Field::MSEL, false) = {12, "250"};
     },
     Red},
    {false, O::DCLT, "", [](SC_Entries& e) { e.Index(SC_Field::DCLT, false) = 1; }, None},
    {false, O::FS, "txtAD_0", [](SC_Entries& e) { e.Text(SC_Field::FullScale, false) = "1000"; },
     Red},
    {false, O::C, "txtAD_1", [](SC_Entries& e) { e.Text(SC_Field::Center, false) = "5"; }, Red},
    {false, O::Input_Mode, "", [](SC_Entries& e) { e.Index(SC_Field::Input_Mode, false) = 2; },
     None},
    {false, O::Mtr1_Dir, "", [](SC_Entries& e) { e.Index(SC_Field::Mtr1_Dir, false) = 1; }, None},
    {false, O::Mtr2_Dir, "", [](SC_Entries& e) { e.Index(SC_Field::Mtr2_Dir, false) = 1; }, None},
    {true, V::ACCL, "txtG7T_ACCL", [](SC_Entries& e) { e.Text(SC_Field::ACCL, true) = "300000"; },
     Red},
    {true, V::DECL, "txtG7T_DECL", [](SC_Entries& e) { e.Text(SC_Field::DECL, true) = "300000"; },
     Red},
    {true, V::VI, "txtG7T_VI", [](SC_Entries& e) { e.Text(SC_Field::VI, true) = "60000"; }, Red},
    {true, V::VM, "txtG7T_VM", [](SC_Entries& e) { e.Text(SC_Field::VM, true) = "900000"; }, Red},
    {true, V::MRC, "txtG7T_MRC", [](SC_Entries& e) { e.Text(SC_Field::MRC, true) = "30"; }, Red},
    {true, V::MHC, "txtG7T_MHC", [](SC_Entries& e) { e.Text(SC_Field::MHC, true) = "6"; }, Red},
    {true, V::MSEL, "cboG7T_MSEL",
     [](SC_Entries& e) {
         e.At(SC_Field::MSEL, true) = {18, "250"};
     },
     Red},
    {true, V::HCDT, "txtG7T_HCDT", [](SC_Entries& e) { e.Text(SC_Field::HCDT, true) = "600"; },
     Red},
    {true, V::FS, "txtG7T_AD_0", [](SC_Entries& e) { e.Text(SC_Field::FullScale, true) = "1000"; },
     Red},
    {true, V::C, "txtG7T_AD_1", [](SC_Entries& e) { e.Text(SC_Field::Center, true) = "5"; }, Red},
    {true, V::DB, "txtG7T_AD_2", [](SC_Entries& e) { e.Text(SC_Field::DB, true) = "2"; }, Red},
    {true, V::Sources, "", [](SC_Entries& e) { e.Index(SC_Field::Sources, true) = 1; }, None},
    {true, V::Input_Mode, "", [](SC_Entries& e) { e.Index(SC_Field::Input_Mode, true) = 1; }, None},
    {true, V::Mtr1_Dir, "", [](SC_Entries& e) { e.Index(SC_Field::Mtr1_Dir, true) = 1; }, None},
    {true, V::Mtr2_Dir, "", [](SC_Entries& e) { e.Index(SC_Field::Mtr2_Dir, true) = 1; }, None},
    {true, V::Input_Clk, "cboInputClk",
     [](SC_Entries& e) {
         e.At(SC_Field::Input_Clk, true) = {1, "Quadrature"};
     },
     Red},
    {true, V::Output_Clk, "cboOutputClk",
     [](SC_Entries& e) {
         e.At(SC_Field::Output_Clk, true) = {2, "Step Up/Dn"};
     },
     Red},
    {true, V::StepW, "txtG7T_StepW", [](SC_Entries& e) { e.Text(SC_Field::StepW, true) = "20"; },
     Red},
    {true, V::Ratio, "txtG7T_Ratio", [](SC_Entries& e) { e.Text(SC_Field::Ratio, true) = "1.500"; },
     Red},
    {true, V::User_ID, "mskUserID", [](SC_Entries& e) { e.Text(SC_Field::User_ID, true) = "ABC"; },
     Dark_Red},
    {true, V::PWMMSK, "txtPWM_0", [](SC_Entries& e) { e.Text(SC_Field::PWMMSK, true) = "67"; },
     Dark_Red},
    {true, V::PWMPER, "txtPWM_1", [](SC_Entries& e) { e.Text(SC_Field::PWMPER, true) = "5B"; },
     Dark_Red},
    {true, V::PWMSFRQ, "txtPWM_2", [](SC_Entries& e) { e.Text(SC_Field::PWMSFRQ, true) = "AB"; },
     Dark_Red},
    {true, V::PWMCTL, "txtPWM_3", [](SC_Entries& e) { e.Text(SC_Field::PWMCTL, true) = "23"; },
     Dark_Red},
    {true, V::SS_Debounce, "txtS_S_Debounce",
     [](SC_Entries& e) { e.Text(SC_Field::SS_Debounce, true) = "3"; }, Red},
    {true, V::Encoder, "cboEncoder",
     [](SC_Entries& e) {
         e.At(SC_Field::Encoder_Lines, true) = {16, "1000"};
     },
     Red},
    {true, V::AS_Ratio, "txtRatio", [](SC_Entries& e) { e.Text(SC_Field::AS_Ratio, true) = "26"; },
     Red},
    {true, V::Trigger, "txtTrigger", [](SC_Entries& e) { e.Text(SC_Field::Trigger, true) = "2"; },
     Red},
    {true, V::Reset, "txtTrigger",
     [](SC_Entries& e) { e.Index(SC_Field::Reset_At_HCDT, true) = true; }, Red},
    {true, V::Max_Step_Per, "txtMaxStepPer",
     [](SC_Entries& e) { e.Text(SC_Field::Max_Step_Per, true) = "2000"; }, Red},
    {true, V::Max_Enc_Per, "txtMaxEncPer",
     [](SC_Entries& e) { e.Text(SC_Field::Max_Enc_Per, true) = "2000"; }, Red},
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

// Three checks in turn. First, the table covers every compared field once. Second, the default
// entries compare as unchanged against the default image. Third, after each change only that row
// compares as changed and tracks as expected.
TEST(ScTracking, EveryRowComparesItsOwnEntry) {
    for (bool v3 : {false, true}) {
        // Each compared row of the layout has exactly one case.
        for (int k = 0; k < SC_Field_Count; ++k) {
            const auto bit = static_cast<SC_Field>(k);
            // A field counts as compared when SC_Field_Changed returns a value even for empty
            // inputs; nullopt means the layout has no comparison for it.
            const bool compared = SC_Field_Changed(bit, {}, {}, {}, v3).has_value();
            int cases = 0;
            for (const RowCase& c : Row_Cases) {
                cases += c.v3 == v3 && c.bit == bit ? 1 : 0;
            }
            EXPECT_EQ(cases, compared ? 1 : 0) << "v3 " << v3 << " field " << k;
        }
    }
    for (const RowCase& c : Row_Cases) {
        SCOPED_TRACE(testing::Message() << "v3 " << c.v3 << " field " << SC_Index(c.bit));
        SC_Image image;
        // The version-3 default entries differ from the image defaults in a few fields, so the
        // image is adjusted first.
        if (c.v3) {
            Show_V3_Defaults(image);
        }
        const SC_Held held;
        SC_Entries entries;
        for (int k = 0; k < SC_Field_Count; ++k) {
            // EXPECT_NE against true accepts both false and nullopt, so fields that are not
            // compared also pass.
            EXPECT_NE(SC_Field_Changed(static_cast<SC_Field>(k), entries, image, held, c.v3), true)
                << k;
        }
        c.change(entries);
        for (int k = 0; k < SC_Field_Count; ++k) {
            const auto bit = static_cast<SC_Field>(k);
            const bool changed = SC_Field_Changed(bit, entries, image, held, c.v3).value_or(false);
            // value_or(false) reads uncompared fields as unchanged, so exactly the changed row may
            // read true.
            EXPECT_EQ(changed, bit == c.bit) << k;
        }
        SC_Masks masks;
        // The SC_Masks object starts empty, so its changed mask must end up holding only this
        // row's field.
        SC_Track_Result result = SC_Track_Field(c.bit, true, entries, image, held, c.v3, masks);
        EXPECT_EQ(Control_Of(result, c.v3), QString::fromLatin1(c.control));
        // *c.control != 0 tests for a non-empty control name: rows with a control turn blue, and
        // option groups get None.
        EXPECT_EQ(result.Mark, *c.control != 0 ? Blue : None);
        EXPECT_EQ(masks.Changed_Mask, SC_Fields({c.bit}));
        EXPECT_TRUE(result.Set_Button.Bold);

        // The second report reuses the masks from the first, and afterwards the invalid mask must
        // hold only this field.
        result = SC_Track_Field(c.bit, false, entries, image, held, c.v3, masks);
        EXPECT_EQ(Control_Of(result, c.v3), QString::fromLatin1(c.control));
        EXPECT_EQ(result.Mark, c.invalid);
        EXPECT_EQ(masks.Invalid_Mask, SC_Fields({c.bit}));
        // The Reset row marks the Trigger box, whose own field is the trigger.
        if (*c.control != 0 && c.bit != V::Reset) {
            EXPECT_EQ(Field_Of(QString::fromLatin1(c.control), c.v3), c.bit);
        }
    }
}

// Controls belong to one layout, so the version-3 name txtG7T_AD_2 has no field in the old layout.
// Anti_Stall_Enable has a control row, yet SC_Field_Changed returns nullopt for it.
TEST(ScTracking, FieldsOfControls) {
    EXPECT_EQ(Field_Of("txtAD_2", false), O::DB);
    EXPECT_EQ(Field_Of("txtG7T_AD_2", true), V::DB);
    EXPECT_EQ(Field_Of("txtG7T_AD_2", false), std::nullopt);
    EXPECT_EQ(Field_Of("optMode", false), O::Mode);
    EXPECT_EQ(Field_Of("chkAntiStallEnable", true), V::Anti_Stall_Enable);
    EXPECT_EQ(SC_Field_Changed(V::Anti_Stall_Enable, {}, {}, {}, true), std::nullopt);
}

}  // namespace
