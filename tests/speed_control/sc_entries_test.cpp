/*
 * Tests for the Speed Control entries and the image they feed. Defaults overwrite the values the
 * user typed but keep the unit choices. SC_Store_Written copies into an SC_Image either every
 * field of the active layout or only the blocks it is told were written. SC_Encoder_Ratio turns a
 * line count and a microstep text into the ratio fields. SC_Shown_Image mixes the active layout's
 * setup fields with a held image.
 */
#include <gtest/gtest.h>

#include "sc_fixture.h"
#include "speed_control/sc_encoder.h"

namespace {

TEST(ScDefaults, EntriesGetDefaultsButKeepUnits) {
    SC_Entries e;
    // Each of these fields is given a non-default value first, so that each later check shows
    // whether SC_Load_Default_Entries replaced it or kept it.
    e.Text(SC_Field::ACCL, true) = "5";
    e.At(SC_Field::Encoder_Lines, true) = {-1, "77"};
    // Unit choices are set on purpose: the defaults must leave them as they are while they reset
    // the values shown in those units.
    e.Analog_Unit[1] = 2;
    e.lblAS_Units[1] = "Sec";
    e.Index(SC_Field::EM_ME, true) = true;
    e.Index(SC_Field::Reset_At_HCDT, true) = true;
    // Only the values change: "5" becomes "256000" and the Reset_At_HCDT index is cleared, while
    // Analog_Unit, lblAS_Units and the EM_ME index keep what was set above.
    SC_Load_Default_Entries(e);
    EXPECT_EQ(e.Text(SC_Field::ACCL, true), QStringLiteral("256000"));
    EXPECT_EQ(e.At(SC_Field::Encoder_Lines, true).Text, QStringLiteral("512"));
    // The default line count is stored both as text and as its position in SC_Encoder_List, so the
    // list selection and the text agree.
    EXPECT_EQ(e.At(SC_Field::Encoder_Lines, true).Index, SC_Encoder_List().indexOf("512"));
    // Each layout's microstep default is the last entry of its own list: SC_MSEL_List for the old
    // layout and SC_G7T_MSEL_List for version 3.
    EXPECT_EQ(e.At(SC_Field::MSEL, false).Index, SC_MSEL_List().size() - 1);
    EXPECT_EQ(e.At(SC_Field::MSEL, true).Index, SC_G7T_MSEL_List().size() - 1);
    EXPECT_EQ(e.Text(SC_Field::PWMPER, true), QStringLiteral("5A"));
    EXPECT_FALSE(e.Index(SC_Field::Reset_At_HCDT, true));
    EXPECT_EQ(e.Analog_Unit[1], 2);
    EXPECT_EQ(e.lblAS_Units[1], QStringLiteral("Sec"));
    EXPECT_TRUE(e.Index(SC_Field::EM_ME, true));
}

TEST(ScDefaults, HeldVelocitiesFollowTheGeneration) {
    // The firmware version picks the defaults: 2.0 gives ACCL 2000, VM 20000 and VI 400, while 3.0
    // gives 1000000, 768000 and 1000.
    const SC_Image old_image = SC_Default_Image(2.0f);
    const SC_Image v3_image = SC_Default_Image(3.0f);
    EXPECT_EQ((std::vector<std::int64_t>{old_image.ACCL, old_image.VM, old_image.VI}),
              (std::vector<std::int64_t>{2000, 20000, 400}));
    EXPECT_EQ((std::vector<std::int64_t>{v3_image.ACCL, v3_image.VM, v3_image.VI}),
              (std::vector<std::int64_t>{1000000, 768000, 1000}));
    // Version 3 also fills fields that the old image has no use for, such as StepW, User_ID and
    // PWMSFRQ.
    EXPECT_EQ(v3_image.StepW, 5);
    EXPECT_EQ(v3_image.User_ID, QStringLiteral("KVL"));
    EXPECT_EQ(v3_image.PWMSFRQ, 170);
}

TEST(ScStoreWritten, Pre3CopiesTheShownValues) {
    ScState state = Sc_State(2.0f, 2);
    SC_Held held;
    SC_Image image;
    SC_Entries e;
    // "3000.4" checks that the stored count drops the fraction: the image gets 3000.
    e.Text(SC_Field::ACCL, false) = "3000.4";
    // FullScale is read in unit 2, so the text "2.500" is stored as the count 512 and not as a
    // typed number.
    e.Analog_Unit[0] = 2;
    e.Text(SC_Field::FullScale, false) = "2.500";
    // A list entry carries both index 9 and text "64", and the image takes the text as the number
    // 64.
    e.At(SC_Field::MSEL, false) = {9, "64"};
    e.Index(SC_Field::Half_Full, false) = 0;
    e.Index(SC_Field::DCLT, false) = 1;
    // Sources index 1 is stored as Flags bit value 1 and not as a field of its own.
    e.Index(SC_Field::Sources, false) = 1;
    e.Text(SC_Field::Range, false) = "5";
    // The empty block argument means that no single block was written, so the whole old layout is
    // copied.
    SC_Store_Written(state, held, {}, e, image);
    EXPECT_EQ(image.ACCL, 3000);
    EXPECT_EQ(image.FullScale, 512);
    EXPECT_EQ(image.MSEL, 64);
    EXPECT_EQ(image.Half_Full, 0);
    EXPECT_EQ(image.DCLT, 1);
    EXPECT_EQ(image.Flags, 1);
    EXPECT_EQ(image.Range, 5);
}

TEST(ScStoreWritten, Version3CopiesOnlyTheLayoutThatWasWritten) {
    ScState state = Sc_State(3.0f);
    SC_Held held;
    SC_Entries e;
    // The entries are filled for each version-3 block: the main fields, the PWM mask, and the
    // encoder and anti-stall fields. Each SC_Store_Written call below then shows which of them it
    // copies.
    e.Text(SC_Field::ACCL, true) = "12345";
    e.Text(SC_Field::Ratio, true) = "1.2345";
    e.Text(SC_Field::User_ID, true) = "AB";
    e.At(SC_Field::MSEL, true) = {19, "256"};
    e.Text(SC_Field::PWMMSK, true) = "ff";
    e.At(SC_Field::Encoder_Lines, true) = {-1, "4000"};
    e.lblAS_Units[0] = "mSec";
    e.Text(SC_Field::Max_Step_Per, true) = "1.000";

    SC_Image full;
    // With no block named, the main layout is copied: "1.2345" becomes Ratio 1.2345 and MSEL takes
    // the text 256.
    SC_Store_Written(state, held, {}, e, full);
    EXPECT_EQ(full.ACCL, 12345);
    EXPECT_EQ(full.Ratio, 1.2345f);
    EXPECT_EQ(full.User_ID, QStringLiteral("AB"));
    EXPECT_EQ(full.MSEL, 256);
    // The PWM and anti-stall fields keep the SC_Image defaults when no block is named, so a full
    // write leaves them alone.
    EXPECT_EQ(full.PWMMSK, SC_Image{}.PWMMSK);
    EXPECT_EQ(full.Max_Step_Per, SC_Image{}.Max_Step_Per);

    SC_Image pwm;
    // The first flag copies only the PWM block: hex "ff" becomes 255, and ACCL stays at its
    // default.
    SC_Store_Written(state, held, {true, false, false}, e, pwm);
    EXPECT_EQ(pwm.PWMMSK, 255);
    EXPECT_EQ(pwm.ACCL, SC_Image{}.ACCL);

    SC_Image stall;
    // The second flag copies the encoder and anti-stall block. It also records the line count in
    // held.Encoder_Lines_Read, so a later ratio uses the count that was written.
    SC_Store_Written(state, held, {false, true, false}, e, stall);
    EXPECT_EQ(stall.Encoder_Lines, 4000);
    EXPECT_EQ(held.Encoder_Lines_Read, 4000);
    // The text "1.000" is stored as 20, not as 1, so this field is converted on the way into the
    // image.
    EXPECT_EQ(stall.Max_Step_Per, 20);
    EXPECT_EQ(stall.ACCL, SC_Image{}.ACCL);

    SC_Image upgrade;
    // The third flag copies none of the main fields: ACCL keeps its default.
    SC_Store_Written(state, held, {false, false, true}, e, upgrade);
    EXPECT_EQ(upgrade.ACCL, SC_Image{}.ACCL);
}

TEST(ScEncoder, RatioAndTheFieldsItSets) {
    // Each row gives the line count and microstep texts, then every output of SC_Encoder_Ratio. In
    // the rows, ratios of 1 or more get "E to M" with chkEM_ME set, and ratios below 1 get "M to
    // E" with it cleared.
    const struct {
        const char* lines;
        const char* msel;
        float ratio;
        const char* txt_ratio;
        const char* label;
        const char* trigger;
        bool em_me;
        const char* tooltip;
    } cases[] = {
        {"1000", "10", 2.0f, "2", "Ratio - E to M", "1", true, " 2.0 "},
        {"100", "256", 0.0078125f, "128", "Ratio - M to E", "1", false, " 0.008 "},
        {"1280", "100", 0.256f, "4", "Ratio - M to E", "1", false, " 0.256 "},
        {"6400", "100", 1.28f, "1", "Ratio - E to M", "0.5", true, " 1.28 "},
        {"12800", "100", 2.56f, "3", "Ratio - E to M", "1.5", true, " 2.56 "},
    };
    for (const auto& c : cases) {
        // The trace names the lines/microsteps pair, so a failure shows which row broke.
        SCOPED_TRACE(testing::Message() << c.lines << "/" << c.msel);
        const auto shown =
            SC_Encoder_Ratio(QString::fromLatin1(c.lines), QString::fromLatin1(c.msel));
        ASSERT_TRUE(shown.has_value());
        EXPECT_FLOAT_EQ(shown->Encoder_Ratio, c.ratio);
        // Below 1, txtRatio holds the reciprocal rather than the ratio: 0.0078125 shows "128", and
        // 0.256 shows "4" because 1/0.256 ≈ 3.9 is rounded.
        EXPECT_EQ(shown->txtRatio, QString::fromLatin1(c.txt_ratio));
        EXPECT_EQ(shown->lblRatio, QString::fromLatin1(c.label));
        EXPECT_EQ(shown->txtTrigger, QString::fromLatin1(c.trigger));
        EXPECT_EQ(shown->chkEM_ME, c.em_me);
        EXPECT_EQ(shown->Ratio_Tooltip, QString::fromLatin1(c.tooltip));
    }
    // No ratio is produced when either text is empty or the microstep count is 0. The caller then
    // gets an empty optional to test, not a value.
    EXPECT_FALSE(SC_Encoder_Ratio("", "256").has_value());
    EXPECT_FALSE(SC_Encoder_Ratio("512", "").has_value());
    EXPECT_FALSE(SC_Encoder_Ratio("512", "0").has_value());
}

}  // namespace

namespace {

// What "Save Changes?" saves: the fields a setup file keeps, as the active
// layout's controls show them; everything else as held.
TEST(ScEntries, ShownImageTakesTheSetupFieldsFromTheControls) {
    // The held image has DECL and HCDT set to values the entries never supply, so the result shows
    // which fields came from the held image.
    SC_Image held;
    held.DECL = 5000;
    held.HCDT = 900;
    SC_Entries e;
    e.Text(SC_Field::VI, false) = "500";
    e.Text(SC_Field::FullScale, false) = "990.4";
    e.Index(SC_Field::DCLT, false) = 1;
    e.Index(SC_Field::Half_Full, false) = 0;
    e.Index(SC_Field::Sources, false) = 1;
    e.Index(SC_Field::Mtr2_Dir, false) = 1;
    e.Text(SC_Field::HCDT, true) = "100";  // the other layout's box is not taken
    // The false argument picks the old layout's controls. The VI, FullScale, DCLT, Half_Full and
    // option indexes are read from those controls.
    const SC_Image shown = SC_Shown_Image(e, false, held);
    EXPECT_EQ(shown.VI, 500);
    // "990.4" is stored as the whole count 990.
    EXPECT_EQ(shown.FullScale, 990);
    EXPECT_EQ(shown.DCLT, 1);
    EXPECT_EQ(shown.Half_Full, 0);
    // Two option indexes are combined into one Flags value: Sources index 1 and Mtr2_Dir index 1
    // give the Sources_PWM and Mtr2_CCW bits.
    EXPECT_EQ(shown.Flags, SC_Flag::Sources_PWM | SC_Flag::Mtr2_CCW);
    // DECL and HCDT are not taken from any control, so they keep the held values 5000 and 900.
    EXPECT_EQ(shown.DECL, 5000);
    EXPECT_EQ(shown.HCDT, 900);
}

}  // namespace
