/*
 * Tests the Motor Interface's field rules: which entry texts each field accepts for a given drive,
 * when a user ID may be left, and how tracking an entry against the held image colours it, sets
 * the changed and invalid masks and enables the Set button. Each test builds MI_Entries either
 * empty or from an image with MI_Entries_Of and calls the rule functions directly. The tracking
 * test reuses one entries, image and masks across its steps, so its expectations depend on the
 * order of the edits.
 */
#include "motor_interface/mi_rules.h"

#include <gtest/gtest.h>

#include "core/connected_device.h"
#include "mi_fixture.h"

namespace {

using F = MI_Field;

// Only the drive type and firmware version are set; everything else stays at ConnectedDevice's
// defaults.
ConnectedDevice Device(int drive_type, float version) {
    ConnectedDevice device;
    device.MI_Drive_Type = drive_type;
    device.Firmware_Version = version;
    return device;
}

// Boundaries per field: MRC takes 1 through 100 and refuses 0, 101 and non-numbers; MHC takes
// whole numbers 0 to 100 with no fraction or sign; HCDT stops at 65000, below 65535; the hex
// fields take one or two hex digits in either case but not three; MSEL refuses "7 (unusual)".
TEST(MiRules, ValidityOfEachField) {
    struct Case {
        MI_Field field;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {F::MRC, "0", false},
        {F::MRC, "1", true},
        {F::MRC, "100", true},
        {F::MRC, "101", false},
        {F::MRC, "abc", false},
        {F::MHC, "0", true},
        {F::MHC, "100", true},
        {F::MHC, "100.4", false},
        {F::MHC, "-1", false},
        {F::HCDT, "0", true},
        {F::HCDT, "65000", true},
        {F::HCDT, "65001", false},
        {F::HCDT, "65535", false},
        {F::PWMMSK, "FF", true},
        {F::PWMPER, "00", true},
        {F::PWMSFRQ, "FFF", false},
        {F::PWMCTL, "a", true},
        {F::MSEL, "256", true},
        {F::MSEL, "7 (unusual)", false},
    };
    // Every case is judged against drive type 2 at firmware 2.5. The next test expects MSEL 100 to
    // be refused under this pairing.
    const ConnectedDevice device = Device(2, 2.5f);
    for (const Case& c : cases) {
        MI_Entries entries;
        // Only the field under test is filled, so each expectation holds with every other entry
        // left at its default.
        entries.Text_Of(c.field) = QString::fromLatin1(c.text);
        EXPECT_EQ(MI_Field_Valid(c.field, entries, device), c.valid)
            << MI_Setting_Of(c.field).Name << " " << c.text;
    }
}

// MSEL 100 is refused on drive type 2 at firmware 2.5. It is accepted from firmware 3.0, and on
// drive type 5 even at 2.0, so the check reads both the type and the version.
TEST(MiRules, MicrostepsOf100DependOnClassAndFirmware) {
    MI_Entries entries;
    entries.Text_Of(F::MSEL) = "100";
    EXPECT_FALSE(MI_Field_Valid(F::MSEL, entries, Device(2, 2.5f)));
    EXPECT_TRUE(MI_Field_Valid(F::MSEL, entries, Device(2, 3.0f)));
    EXPECT_TRUE(MI_Field_Valid(F::MSEL, entries, Device(5, 2.0f)));
}

// held is the ID already stored and factory is factory mode. The cases expect fewer than three
// letters to be refused. KVL in any case is refused unless factory mode is on or exactly the same
// text is already held. An empty ID is refused.
TEST(MiRules, UserIdOnLeaving) {
    struct Case {
        const char* text;
        const char* held;
        bool factory;
        bool acceptable;
    };
    const Case cases[] = {
        {"AB", "XYZ", false, false},  {"ABC", "XYZ", false, true}, {"KVL", "XYZ", false, false},
        {"kVl", "XYZ", false, false}, {"KVL", "XYZ", true, true},  {"KVL", "KVL", false, true},
        {"kvl", "kvl", false, true},  {"", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MI_User_ID_Acceptable(c.text, c.held, c.factory), c.acceptable)
            << c.text << " held " << c.held;
    }
}

// The image holds MRC 25, HCDT 500, PWMMSK 0x66, CW and ID ABC. The masks start empty and the
// entries start equal to the image.
TEST(MiTracking, MarksMasksAndSetButton) {
    MI_Image image;
    image.MRC = 25;
    image.HCDT = 500;
    image.PWMMSK = 0x66;
    image.CW_CCW = 0;
    image.User_ID = "ABC";
    MI_Masks masks;
    MI_Entries entries = MI_Entries_Of(image);

    const auto track = [&](MI_Field field, bool valid) {
        return MI_Track_Field(field, valid, entries, image, masks);
    };

    entries.Text_Of(F::MRC) = "0";
    // MRC 0 is invalid: it is marked red, and the Set button is not enabled and names MRC.
    auto r = track(F::MRC, false);
    EXPECT_EQ(r.Mark, Field_Mark::Red);
    EXPECT_EQ(r.Set_Button, (MI_Set_Button{false, false, MI_Fields({F::MRC})}));

    entries.Text_Of(F::MRC) = "100";
    // A valid value that differs from the held 25 turns blue and enables the Set button. The
    // changed mask then holds exactly MRC's bit.
    r = track(F::MRC, true);
    EXPECT_EQ(r.Mark, Field_Mark::Blue);
    EXPECT_EQ(r.Set_Button, (MI_Set_Button{true, true, {}}));
    EXPECT_EQ(masks.Changed_Mask.to_ulong(), MI_Field_Bit(F::MRC));

    entries.Text_Of(F::HCDT) = "600";
    // Shades differ by field: a valid HCDT change is dark blue, and an invalid PWMMSK is dark red.
    EXPECT_EQ(track(F::HCDT, true).Mark, Field_Mark::Dark_Blue);
    entries.Text_Of(F::PWMMSK) = "FFF";
    r = track(F::PWMMSK, false);
    EXPECT_EQ(r.Mark, Field_Mark::Dark_Red);
    // One invalid field disables the Set button even though MRC is still changed.
    EXPECT_FALSE(r.Set_Button.Enabled);
    EXPECT_TRUE(masks.Invalid_Mask.test(MI_Index(F::PWMMSK)));

    entries.Text_Of(F::PWMMSK) = "66";
    // "66" equals the held 0x66, so the field is black, and the Set button is back with no field
    // blocking it.
    r = track(F::PWMMSK, true);
    EXPECT_EQ(r.Mark, Field_Mark::Black);
    EXPECT_EQ(r.Set_Button, (MI_Set_Button{true, true, {}}));

    // The options are never coloured; CCW while CW is held is a change.
    entries.Index_Of(F::CW_CCW) = 1;
    // Index 1 against a held CW_CCW of 0 counts as a change, yet the option gets no mark.
    r = track(F::CW_CCW, true);
    EXPECT_EQ(r.Mark, Field_Mark::None);
    EXPECT_TRUE(masks.Changed_Mask.test(MI_Index(F::CW_CCW)));

    // The user ID compares exactly; an invalid one keeps its change bit.
    entries.Text_Of(F::User_ID) = "abc";
    // "abc" differs from the held "ABC", so it is blue. Tracked as invalid it turns dark red, and
    // its changed bit stays set.
    EXPECT_EQ(track(F::User_ID, true).Mark, Field_Mark::Blue);
    EXPECT_EQ(track(F::User_ID, false).Mark, Field_Mark::Dark_Red);
    EXPECT_TRUE(masks.Changed_Mask.test(MI_Index(F::User_ID)));

    // Clearing: no changes, every coloured field but the user ID turns black,
    // the errors stay.
    const MI_Field_Set black = MI_Clear_Marks(masks);
    EXPECT_TRUE(masks.Changed_Mask.none());
    EXPECT_TRUE(masks.Invalid_Mask.test(MI_Index(F::User_ID)));
    EXPECT_EQ(black, MI_Fields({F::MRC, F::MHC, F::MSEL, F::HCDT, F::CLKTYP, F::PWMMSK, F::PWMPER,
                                F::PWMSFRQ, F::PWMCTL}));
}

// Options compare only zero against nonzero: a held HLFFUL of 7 acts like 1. Index 0 matches a
// nonzero HLFFUL but a zero CW_CCW, so the two options map index to held value in opposite senses.
TEST(MiTracking, OptionsCompareWhetherTheHeldValueIsNonzero) {
    struct Case {
        MI_Field field;
        int held;
        int index;  // 0 "Half Step" / "CW", 1 "Full Step" / "CCW"
        bool changed;
    };
    const Case cases[] = {
        {F::HLFFUL, 1, 0, false}, {F::HLFFUL, 1, 1, true},  {F::HLFFUL, 0, 0, true},
        {F::HLFFUL, 0, 1, false}, {F::HLFFUL, 7, 0, false}, {F::CW_CCW, 0, 0, false},
        {F::CW_CCW, 0, 1, true},  {F::CW_CCW, 5, 0, true},  {F::CW_CCW, 5, 1, false},
    };
    for (const Case& c : cases) {
        MI_Image image;
        MI_Put_Held(image, c.field, c.held);
        MI_Entries entries;
        entries.Index_Of(c.field) = c.index;
        EXPECT_EQ(MI_Field_Changed(c.field, entries, image), c.changed)
            << MI_Setting_Of(c.field).Name << " held " << c.held << " index " << c.index;
    }
}

// Entries built from an image must compare as unchanged in every field, including options set to 1
// and MSEL 128. Factory hex values read back as two upper-case digits.
TEST(MiTracking, ReadValuesShowUnchanged) {
    MI_Image image = MI_Factory_Image(MI_Class::M);
    image.MSEL = 128;
    image.CW_CCW = 1;
    image.HLFFUL = 1;
    const MI_Entries entries = MI_Entries_Of(image);
    EXPECT_EQ(entries.Text_Of(F::PWMMSK), "66");
    EXPECT_EQ(entries.Text_Of(F::PWMSFRQ), "AA");
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        EXPECT_FALSE(MI_Field_Changed(static_cast<MI_Field>(i), entries, image)) << i;
    }
    // MI_Hex_Text upper-cases, pads "a" to "0A" and keeps three digits as they are.
    EXPECT_EQ(MI_Hex_Text("a"), "0A");
    EXPECT_EQ(MI_Hex_Text("ff"), "FF");
    EXPECT_EQ(MI_Hex_Text("fff"), "FFF");
}

}  // namespace
