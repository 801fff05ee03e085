// The field-entry checks without widgets.
#include "speed_control/sc_field_rules.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"

namespace {

using namespace sc_rules;

// Each row gives a Range text and drive type, then the expected validity and, when limits are set,
// the VI/VM bounds they give. "2.5" is accepted but sets no limits, while "9", "0" and a
// non-number are rejected.
TEST(ScFieldRules, RangeSetsTheVelocityLimits) {
    struct Case {
        const char* Text;
        int Drive_Type;
        bool Valid;
        bool Set_Limits;
        int Min;
        int Max;
    };
    const Case cases[] = {
        {"3", 2, true, true, 50, 25000},  {"1", 2, true, true, 200, 100000},
        {"1", 3, true, true, 200, 60000}, {"8", 2, true, true, 1, 500},
        {"2.5", 2, true, false, 0, 0},    {"9", 2, false, false, 0, 0},
        {"0", 2, false, false, 0, 0},     {"abc", 2, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const RangeCheck r = Check_Range(c.Text, c.Drive_Type);
        EXPECT_EQ(r.Valid, c.Valid);
        EXPECT_EQ(r.Set_Limits, c.Set_Limits);
        // Min and Max are checked only for rows that set limits, because the others leave them
        // unset.
        if (c.Set_Limits) {
            EXPECT_EQ(r.VI_VM_Min, c.Min);
            EXPECT_EQ(r.VI_VM_Max, c.Max);
        }
    }
    // The tooltips are built from the limits that Check_Range worked out: range 3 on drive 2 gives
    // 50 to 25000.
    EXPECT_EQ(Check_Range("3", 2).VM_Tooltip, "Maximum Velocity: 50 to 25000 steps/sec");
    EXPECT_EQ(Check_Range("3", 2).VI_Tooltip, "Initial Velocity: 50 to 25000 steps/sec");
}

// Rows cover both layouts. In the old layout, VI must be at least the minimum (49 fails) and below
// VM (400/400 fails both), and VM may not pass the maximum. In version 3, the 50/25000 limits
// passed in are not applied: VM 5000000 passes and 5000001 fails, VI may be 0, and a negative or
// fractional VI is rejected.
TEST(ScFieldRules, VelocityRule) {
    struct Case {
        bool V3;
        const char* VI;
        const char* VM;
        int Drive_Type;
        bool VI_Ok;
        bool VM_Ok;
    };
    const Case cases[] = {
        {false, "400", "20000", 2, true, true},   {false, "400", "400", 2, false, false},
        {false, "49", "20000", 2, false, true},   {false, "400", "25001", 2, true, false},
        {true, "0", "1", 2, true, true},          {true, "0", "0", 2, false, false},
        {true, "1000", "5000000", 2, true, true}, {true, "1000", "5000001", 2, true, false},
        {true, "-1", "100", 2, false, true},      {true, "99.6", "100", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.VI) + " " + c.VM);
        SC_Entries e;
        (c.V3 ? e.Text(SC_Field::VI, true) : e.Text(SC_Field::VI, false)) = c.VI;
        (c.V3 ? e.Text(SC_Field::VM, true) : e.Text(SC_Field::VM, false)) = c.VM;
        EXPECT_EQ(VI_Valid(e, c.V3, 50, 25000), c.VI_Ok);
        EXPECT_EQ(VM_Valid(e, c.V3, 50, 25000, c.Drive_Type), c.VM_Ok);
    }
    // Drive types 3 and 4 stop VM at 60000 even in range 1.
    SC_Entries e;
    e.Text(SC_Field::VI, false) = "400";
    e.Text(SC_Field::VM, false) = "60001";
    EXPECT_FALSE(VM_Valid(e, false, 200, 60000, 3));
    e.Text(SC_Field::VM, false) = "60000";
    EXPECT_TRUE(VM_Valid(e, false, 200, 60000, 3));
    e.Text(SC_Field::VM, false) = "100000";
    EXPECT_TRUE(VM_Valid(e, false, 200, 100000, 2));
}

// Each row names an analog field by its index into SC_Analog_Fields, with a text and an input
// mode. The field 1 bound moves with the mode: 204 fails in mode 1 but passes in mode 0. Field 1
// stops at 1022 and field 2 at 255.
TEST(ScFieldRules, AnalogLimits) {
    struct Case {
        int Field;
        const char* Text;
        int Mode;
        bool Valid;
    };
    const Case cases[] = {
        {0, "1", 1, true},    {0, "0", 0, false},  {0, "1024", 0, false}, {1, "204", 1, false},
        {1, "205", 1, true},  {1, "204", 0, true}, {1, "-1", 0, false},   {2, "255", 0, true},
        {2, "256", 0, false}, {2, "-3", 0, false}, {1, "1022", 0, true},  {1, "1023", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Field) + " " + c.Text);
        SC_Entries e;
        // Only the version-3 layout is filled, and Analog_Valid is asked about that same layout.
        e.Text(SC_Analog_Fields[c.Field], true) = c.Text;
        e.Index(SC_Field::Input_Mode, true) = c.Mode;
        EXPECT_EQ(Analog_Valid(e, true, c.Field), c.Valid);
    }
}

TEST(ScFieldRules, PwmBoxes) {
    EXPECT_TRUE(PWM_Valid("FF"));
    EXPECT_TRUE(PWM_Valid("0"));
    // "FF" is the largest value, so three hex digits are rejected.
    EXPECT_FALSE(PWM_Valid("100"));
    for (char key : {'0', '9', 'A', 'F', 'a', 'f'}) {
        EXPECT_TRUE(PWM_Key_Allowed(key)) << key;
    }
    // Key code 8 (backspace) is allowed besides hex digits, so a digit can be deleted.
    EXPECT_TRUE(PWM_Key_Allowed(8));
    for (char key : {'g', 'G', '-', ' ', '.'}) {
        EXPECT_FALSE(PWM_Key_Allowed(key)) << key;
    }
    // On leaving the box, the text is upper-cased and padded to at least two digits: "" becomes
    // "00" and "a" becomes "0A". Longer text is not cut.
    EXPECT_EQ(PWM_Lost_Focus_Text("a"), "0A");
    EXPECT_EQ(PWM_Lost_Focus_Text(""), "00");
    EXPECT_EQ(PWM_Lost_Focus_Text("abc"), "ABC");
}

TEST(ScFieldRules, AntiStallRatioAndTrigger) {
    // The cases pin the upper bounds at two ratios: 2 passes and 3 fails at 2.56, and 128 passes
    // and 129 fails at 0.0078125. 0 is always rejected.
    EXPECT_TRUE(Anti_Stall_Ratio_Valid("2", 2.56f));
    EXPECT_FALSE(Anti_Stall_Ratio_Valid("3", 2.56f));
    EXPECT_FALSE(Anti_Stall_Ratio_Valid("0", 2.56f));
    EXPECT_TRUE(Anti_Stall_Ratio_Valid("128", 0.0078125f));
    EXPECT_FALSE(Anti_Stall_Ratio_Valid("129", 0.0078125f));
    // The trigger must be at least 1 and no greater than the second text.
    EXPECT_TRUE(Trigger_Valid("1", "2"));
    EXPECT_TRUE(Trigger_Valid("2", "2"));
    EXPECT_FALSE(Trigger_Valid("3", "2"));
    EXPECT_FALSE(Trigger_Valid("0", "2"));
    // The period may reach 2147483648 (2^31) but not pass it, and negative text is rejected.
    EXPECT_TRUE(Period_Valid("2147483648"));
    EXPECT_FALSE(Period_Valid("2147483649"));
    EXPECT_FALSE(Period_Valid("-1"));
}

TEST(ScFieldRules, UserId) {
    struct Case {
        const char* Text;
        bool Factory;
        const char* Device;
        bool Invalid;
    };
    // A two-character ID fails. "kvl" fails unless factory mode is on or the device already holds
    // "kvl". A different three-character ID passes.
    const Case cases[] = {
        {"AB", false, "XYZ", true},   {"kvl", false, "XYZ", true},  {"kvl", true, "XYZ", false},
        {"kvl", false, "kvl", false}, {"ABC", false, "XYZ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(UserID_Invalid_On_Leave(c.Text, c.Factory, c.Device), c.Invalid);
    }
    // The first character must be a letter or digit. Later characters may be symbols, but 0x7F is
    // refused.
    EXPECT_TRUE(UserID_Char_Allowed(0, 'a'));
    EXPECT_TRUE(UserID_Char_Allowed(0, '7'));
    EXPECT_FALSE(UserID_Char_Allowed(0, '#'));
    EXPECT_TRUE(UserID_Char_Allowed(1, '#'));
    EXPECT_FALSE(UserID_Char_Allowed(1, QChar(0x7F)));
}

TEST(ScFieldRules, MicrostepTextFollowsTheFirmware) {
    SharedState state;
    state.Firmware_Version = 2.0f;
    // Only texts in the microstep list for firmware 2.0 pass, so "3" and the numeric "1e30" both
    // fail.
    EXPECT_TRUE(MSEL_Valid_Text(state, "256"));
    EXPECT_FALSE(MSEL_Valid_Text(state, "3"));
    EXPECT_FALSE(MSEL_Valid_Text(state, "1e30"));
}

}  // namespace
