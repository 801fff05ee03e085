/*
 * Tests the speed-control conversions between raw counts and the text shown in editor fields.
 * Analog values go between counts and Volts or milliamp text. Period values go between nSec, mSec
 * or Sec text and counts of 50 ns. Most tests loop over a table of cases under SCOPED_TRACE, so a
 * failure names its case. The field tests set up an SC_Entries, change its unit, then read back
 * the caption, text, tooltip and the count kept behind the field.
 */
#include "speed_control/sc_units.h"

#include <gtest/gtest.h>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_values.h"

namespace {

// Each case is checked both ways, counts to text and back. The Volts cases fit five Volts over
// 1024 counts: 512 gives 2.500, and 1 gives 0.00488, shown as 0.005. Both milliamp units fit 20 mA
// over 1024 counts, so 205 gives 4.004, shown as 4.00.
TEST(ScUnits, AnalogCountsAndTextsBothWays) {
    const struct {
        std::int64_t counts;
        int unit;
        const char* text;
        std::int64_t read_back;
    } cases[] = {
        {512, SC_Unit::Volts, "2.500", 512},     {513, SC_Unit::Volts, "2.505", 513},
        {1023, SC_Unit::Volts, "4.995", 1023},   {1, SC_Unit::Volts, "0.005", 1},
        {205, SC_Unit::MA_4_20, "4.00", 205},    {205, SC_Unit::MA_0_20, "4.00", 205},
        {1023, SC_Unit::MA_0_20, "19.98", 1023}, {77, SC_Unit::Counts, "77", 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Analog_Counts_To_Text(c.counts, c.unit), QString::fromLatin1(c.text));
        EXPECT_EQ(Analog_Text_To_Counts(QString::fromLatin1(c.text), c.unit), c.read_back);
    }
}

// Counts text rounds half to even: "2.5" gives 2 and "3.5" gives 4. Blanks inside the text are
// dropped, so " 1 0" reads as 10. Text that is not a number gives 0. "2.501" Volts is 512.2 counts
// and rounds to 512.
TEST(ScUnits, TextsReadInUnitsRoundAsTheEditorDoes) {
    const struct {
        const char* text;
        int unit;
        std::int64_t counts;
    } cases[] = {
        {"2.5", SC_Unit::Counts, 2},     {"3.5", SC_Unit::Counts, 4},
        {" 1 0", SC_Unit::Counts, 10},   {"abc", SC_Unit::Volts, 0},
        {"2.500", SC_Unit::Volts, 512},  {"2.501", SC_Unit::Volts, 512},
        {"4.00", SC_Unit::MA_4_20, 205}, {"-1", SC_Unit::Counts, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Analog_Text_To_Counts(QString::fromLatin1(c.text), c.unit), c.counts) << c.text;
    }
}

// The range in the tooltip depends on the field (0 Fullscale, 1 Center, 2 Deadband), the input
// mode and v3. Fullscale starts at 205 counts in mode 1 and at 1 count in mode 0. Center on v3
// ends one count lower, at 1022.
TEST(ScUnits, ShowAnalogFieldGivesCaptionTextAndTooltip) {
    const struct {
        bool v3;
        int field;
        int input_mode;
        int new_code;
        const char* caption;
        const char* text;
        const char* tooltip;
    } cases[] = {
        {false, 0, 1, SC_Unit::Counts, "Cts", "512", "Analog Fullscale: 205 to 1023 Cts"},
        {true, 1, 1, SC_Unit::Counts, "Cts", "512", "Analog Center: 205 to 1022 Cts"},
        {false, 0, 0, SC_Unit::Counts, "Cts", "512", "Analog Fullscale: 1 to 1023 Cts"},
        {false, 0, 0, SC_Unit::Volts, "Volts", "2.500", "Analog Fullscale: 0.005 to 4.995 Volts"},
        {true, 1, 0, SC_Unit::Volts, "Volts", "2.500", "Analog Center: 0.005 to 4.990 Volts"},
        {false, 2, 2, SC_Unit::MA_0_20, "mA", "10.00", "Analog Deadband: 0 to 4.98 mA"},
        {true, 0, 1, SC_Unit::MA_4_20, "mA", "10.00", "Analog Fullscale: 4.00 to 19.98 mA"},
        {false, 1, 2, SC_Unit::MA_0_20, "mA", "10.00", "Analog Center: 0.02 to 19.96 mA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooltip);
        SC_Entries e;
        // Both entries for the input mode are set, so the case holds whichever one the code reads.
        e.Index(SC_Field::Input_Mode, false) = e.Index(SC_Field::Input_Mode, true) = c.input_mode;
        // The field starts in Counts, so the text "512" is read as 512 counts and converted into
        // the new unit.
        e.Analog_Unit[c.field] = SC_Unit::Counts;
        SC_Analog_Text(e, c.v3, c.field) = QStringLiteral("512");
        const SC_Analog_Display shown = SC_Show_Analog_Field(e, c.v3, c.field, c.new_code);
        EXPECT_EQ(shown.Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(shown.Text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.Tooltip, QString::fromLatin1(c.tooltip));
        // On v3 the label index is the field plus 3.
        EXPECT_EQ(shown.Label_Index, c.v3 ? c.field + 3 : c.field);
        EXPECT_EQ(e.Analog_Unit[c.field], c.new_code);
        EXPECT_EQ(SC_Analog_Text(e, c.v3, c.field), shown.Text);
    }
}

// A unit change changes the display, never the count: counts whose rounded
// text would read back one count off keep their count through Volts and
// milliamps and back, and are not taken for changes.
TEST(ScUnits, UnitChangesKeepTheCountBehindTheField) {
    const std::int64_t drifting[] = {64, 320, 576, 832, 47, 175, 303, 431, 559, 687, 815, 943};
    const int units[] = {SC_Unit::Volts, SC_Unit::MA_4_20, SC_Unit::MA_0_20};
    for (std::int64_t counts : drifting) {
        for (int unit : units) {
            SCOPED_TRACE(testing::Message() << counts << " unit " << unit);
            SC_Image image;
            image.FullScale = counts;
            SC_Entries e;
            // SC_Show_Held loads the held FullScale into the entries, so the change check below
            // compares against the same image.
            SC_Show_Held(e, SC_Field::FullScale, true, image);
            SC_Show_Analog_Field(e, true, 0, unit);
            EXPECT_EQ(SC_Analog_Counts(e, true, 0), counts)
                << SC_Analog_Text(e, true, 0).toStdString();
            // The converted text would read back one count off, yet the field must not count as
            // edited.
            EXPECT_FALSE(SC_Entry_Changed(e, SC_Field::FullScale, true, image, SC_Held{}));
            SC_Show_Analog_Field(e, true, 0, SC_Unit::Counts);
            EXPECT_EQ(SC_Analog_Text(e, true, 0), QString::number(counts));
        }
    }
    // What the user types is converted by the unit's formula.
    SC_Entries typed;
    // The stored count 64 does not win over typed text that differs from it: "2.500" is converted
    // afresh to 512.
    typed.Analog_Unit[0] = SC_Unit::Volts;
    typed.Analog_Count[0] = 64;
    SC_Analog_Text(typed, true, 0) = QStringLiteral("2.500");
    EXPECT_EQ(SC_Analog_Counts(typed, true, 0), 512);
}

// A click on a Counts label goes to the unit of the input mode (0 Volts, 1 4-20 mA, 2 0-20 mA).
// Any other unit goes back to Counts. Label indexes 3 to 5 map to fields 0 to 2, matching
// Label_Index above.
TEST(ScUnits, AnalogLabelClicksToggleBetweenCountsAndTheInputUnit) {
    EXPECT_EQ(Analog_Label_Click(SC_Unit::Counts, 0), SC_Unit::Volts);
    EXPECT_EQ(Analog_Label_Click(SC_Unit::Counts, 1), SC_Unit::MA_4_20);
    EXPECT_EQ(Analog_Label_Click(SC_Unit::Counts, 2), SC_Unit::MA_0_20);
    EXPECT_EQ(Analog_Label_Click(SC_Unit::Volts, 0), SC_Unit::Counts);
    EXPECT_EQ(Analog_Label_Click(SC_Unit::MA_4_20, 1), SC_Unit::Counts);
    EXPECT_EQ(Analog_Label_Field(2), 2);
    EXPECT_EQ(Analog_Label_Field(3), 0);
    EXPECT_EQ(Analog_Label_Field(5), 2);
}

// The captions cycle nSec, mSec, Sec and back to nSec. 1234 ns is 24.68 steps of 50 ns, truncated
// to 24, so it shows as 1200 ns. mSec shows three decimals and Sec shows six.
TEST(ScUnits, PeriodClicksCycleAndTruncateToFiftyNanoseconds) {
    SC_Period_Click click{QStringLiteral("nSec"), QStringLiteral("1234")};
    const char* const expected[][2] = {{"mSec", "1.200"}, {"Sec", "0.001200"}, {"nSec", "1200"}};
    for (const auto& step : expected) {
        click = Period_Label_Click(click.Text, click.Caption);
        EXPECT_EQ(click.Caption, QString::fromLatin1(step[0]));
        EXPECT_EQ(click.Text, QString::fromLatin1(step[1]));
    }
    // Empty text converts as zero.
    const SC_Period_Click empty = Period_Label_Click(QString(), QStringLiteral("nSec"));
    EXPECT_EQ(empty.Caption, QStringLiteral("mSec"));
    EXPECT_EQ(empty.Text, QStringLiteral("0.000"));
}

// Counts round to the nearest step: 1249 ns is 24.98 steps and gives 25. 0.00128 s is 25.6 steps
// and gives 26, while its text truncates to 1250 ns. An unknown caption such as "uSec" gives 0.
TEST(ScUnits, PeriodConversions) {
    const struct {
        double value;
        const char* caption;
        std::int64_t counts;  // rounded to nearest
        const char* rounded;  // truncated to whole 50 ns steps
    } cases[] = {
        {1000, "nSec", 20, "1000"},       {1249, "nSec", 25, "1200"}, {1.249, "mSec", 25, "1.200"},
        {0.00128, "Sec", 26, "0.001250"}, {1.2, "mSec", 24, "1.200"}, {25, "nSec", 0, "0"},
        {1000, "uSec", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.caption);
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(Period_Text_To_Counts(c.value, caption), c.counts);
        EXPECT_EQ(Round_Period_Text(c.value, caption), QString::fromLatin1(c.rounded));
    }
    // 24 counts are 1200 ns in each caption.
    EXPECT_EQ(Period_Counts_To_Text(24, QStringLiteral("mSec")), QStringLiteral("1.200"));
    EXPECT_EQ(Period_Counts_To_Text(20, QStringLiteral("nSec")), QStringLiteral("1000"));
    EXPECT_EQ(Period_Counts_To_Text(24, QStringLiteral("Sec")), QStringLiteral("0.001200"));
}

}  // namespace
