/*
 * Tests Speed Control reply decoding and the display helpers using replies placed straight into a
 * state buffer, with no device or port involved. Put_Reply writes bytes from a buffer position.
 * Decode_Reply turns them into SC_Image members, SC_Held values, the drive type on the state, and
 * an SC_Reply with layout, fault code and optional diagnostics. Which layout it reads depends on
 * the firmware version given to Sc_State, on held.DCLT_Present and on the requested blocks. The
 * remaining tests check clamping in SC_Put_Held, how SC_Show_Decoded fills entries, the pre-3
 * window frames chosen by version and letter, and SC_Sample_Value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "sc_fixture.h"
#include "speed_control/sc_display.h"
#include "speed_control/sc_settings.h"

namespace {

// With DCLT_Present set, the pre-3 reply carries the DCLT byte and is 24 bytes long, with the
// fault code last at position 24.
TEST(ScDecode, Pre3ReplyWithDcltByte) {
    ScState state = Sc_State(2.0f, 0);
    SC_Held held;
    held.DCLT_Present = true;
    SC_Image image;
    Put_Reply(state, 1, {'U',  0x20, 0x00, 0x07, 0xD0, 3,  2, 0x00, 0x01, 0x90, 0x00, 0x4E,
                         0x20, 0x03, 0xFF, 0x02, 0x00, 25, 5, 7,    0,    2,    0x4D, 0x11});
    // No block is requested, so the whole image for this version is decoded; the drive type goes
    // onto the state rather than the image.
    const SC_Reply reply = Decode_Reply(state, held, {}, image);
    EXPECT_EQ(reply.Layout, SC_Layout_Id::Pre3);
    EXPECT_EQ(image.ACCL, 2000);
    EXPECT_EQ(image.DB, 3);
    EXPECT_EQ(image.Range, 3);
    EXPECT_EQ(image.VI, 400);
    EXPECT_EQ(image.VM, 20000);
    EXPECT_EQ(image.FullScale, 1023);
    EXPECT_EQ(image.Center, 512);
    EXPECT_EQ(image.MRC, 25);
    EXPECT_EQ(image.MHC, 5);
    EXPECT_EQ(image.DCLT, 1);
    EXPECT_EQ(state.SC_Drive_Type, 2);
    EXPECT_EQ(image.MSEL, 256);
    EXPECT_EQ(image.Flags, 0x4D);
    EXPECT_EQ(reply.Fault_Code, 0x11);
    // Show_AD_Debug is set only in the trailer test, which expects diagnostics; here none are
    // decoded.
    EXPECT_FALSE(reply.Diagnostics.has_value());
}

TEST(ScDecode, Pre3ReplyWithoutDcltByteTakesDriveTypeFromByte21) {
    ScState state = Sc_State(1.1f, 2);
    SC_Held held;
    held.DCLT_Present = false;
    SC_Image image;
    // Presetting both to 0 shows that Half_Full's 1 comes from the reply and that DCLT stays 0
    // when no byte holds it.
    image.DCLT = 0;
    image.Half_Full = 0;
    // Every field after the missing DCLT byte moves up by one: the step byte
    // in 20, the drive type in 21, the flags in 22, the fault in 23.
    Put_Reply(state, 1, {'u',  0x11, 0x00, 0x07, 0xD0, 3,  2, 0x00, 0x01, 0x90, 0x00, 0x4E,
                         0x20, 0x03, 0xFF, 0x02, 0x00, 25, 5, 1,    3,    0x4D, 0x42});
    const SC_Reply reply = Decode_Reply(state, held, {}, image);
    EXPECT_EQ(state.SC_Drive_Type, 3);
    EXPECT_EQ(image.Half_Full, 1);
    EXPECT_EQ(image.Flags, 0x4D);
    EXPECT_EQ(image.DCLT, 0);
    EXPECT_EQ(reply.Fault_Code, 0x42);
}

TEST(ScDecode, Version3FullImage) {
    ScState state = Sc_State(3.1f);
    SC_Held held;
    SC_Image image;
    // The version 3 image is 39 bytes with the fault code last at position 39; the user ID is the
    // three letters after the version bytes.
    Put_Reply(state, 1,
              {'S',  0x31, 0x05, 'A',  'B',  'C',  0xFF, 0x03, 0x00, 0x02, 3,    0x4D, 0x40,
               0x42, 0x0F, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x40, 0x9C, 0x00, 0x00, 0xB8, 0x0B,
               25,   5,    0xE8, 0xFD, 0,    1,    2,    10,   0xDC, 0x05, 7,    1,    0x22});
    const SC_Reply reply = Decode_Reply(state, held, {}, image);
    EXPECT_EQ(reply.Layout, SC_Layout_Id::V3_Full);
    EXPECT_EQ(image.User_ID, QStringLiteral("ABC"));
    EXPECT_EQ(image.FullScale, 1023);
    EXPECT_EQ(image.Center, 512);
    EXPECT_EQ(image.DB, 3);
    EXPECT_EQ(image.Flags, 0x4D);
    EXPECT_EQ(image.ACCL, 1000000);
    EXPECT_EQ(image.DECL, 256000);
    EXPECT_EQ(image.VI, 40000);
    EXPECT_EQ(image.VM, 768000);
    EXPECT_EQ(image.MRC, 25);
    EXPECT_EQ(image.MHC, 5);
    EXPECT_EQ(image.HCDT, 65000);
    EXPECT_EQ(image.MSEL, 256);
    EXPECT_EQ(image.Input_Clk, 1);
    EXPECT_EQ(image.Output_Clk, 2);
    EXPECT_EQ(image.StepW, 10);
    EXPECT_EQ(image.Ratio, 1.5f);
    // SS_Debounce has no member of its own here and is read through SC_Held_Value.
    EXPECT_EQ(SC_Held_Value(image, SC_Field::SS_Debounce), 7);
    EXPECT_EQ(reply.Fault_Code, 0x22);
}

TEST(ScDecode, FourByteNumbersAreUnsignedAtFullWidth) {
    ScState state = Sc_State(3.0f);
    SC_Held held;
    SC_Image image;
    // Only the identity and a blank user ID are placed; bytes 13 to 20 are then set to 0xFF.
    Put_Reply(state, 1, {'S', 0x30, 0x00, ' ', ' ', ' '});
    for (int k = 13; k <= 20; ++k) {
        state.Rx_Buffer[k] = 0xFF;  // ACCL and DECL
    }
    Decode_Reply(state, held, {}, image);
    // Four 0xFF bytes give 4294967295, which is 2 to the 32nd minus 1, so the bytes are read
    // unsigned rather than as -1.
    EXPECT_EQ(image.ACCL, 4294967295LL);
    EXPECT_EQ(image.DECL, 4294967295LL);
    EXPECT_EQ(image.VI, 16777215);
    // Three spaces decode to an empty ID.
    EXPECT_TRUE(image.User_ID.isEmpty());
}

// Numbers beyond a member's range (a text of many digits, a garbled reply)
// are held at the range's nearest end; no number is held as 0.
TEST(ScHeld, ValuesBeyondTheMembersRangeAreHeldAtItsEnds) {
    // NaN has no nearest end, so every member is expected to get 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        int mrc;          // an int member
        std::int64_t vi;  // a 64-bit member
        float ratio;      // a float member
    } cases[] = {
        {1e12, INT_MAX, 1000000000000, 1e12f},
        {-1e12, INT_MIN, -1000000000000, -1e12f},
        {1e40, INT_MAX, INT64_MAX, std::numeric_limits<float>::max()},
        {-1e40, INT_MIN, INT64_MIN, std::numeric_limits<float>::lowest()},
        {nan, 0, 0, 0.0f},
        {42.0, 42, 42, 42.0f},
    };
    // 1e12 fits a 64-bit integer and a float, so only the int member clamps; 1e40 exceeds a float
    // as well, so all three clamp; 42 passes through unchanged.
    for (const auto& c : cases) {
        SC_Image image;
        SC_Put_Held(image, SC_Field::MRC, c.value);
        SC_Put_Held(image, SC_Field::VI, c.value);
        SC_Put_Held(image, SC_Field::Ratio, c.value);
        EXPECT_EQ(image.MRC, c.mrc) << c.value;
        EXPECT_EQ(image.VI, c.vi) << c.value;
        EXPECT_EQ(image.Ratio, c.ratio) << c.value;
    }
}

TEST(ScDecode, PwmAndAntiStallBlocks) {
    ScState state = Sc_State(3.0f);
    SC_Held held;
    SC_Image image;
    Put_Reply(state, 1, {'S', 0x30, 0x00, 0x05, 0xAA, 0x00, 0xFF, 0x01});
    // The blocks argument picks the layout, the first flag for the PWM block and the second for
    // anti-stall; the short PWM reply ends with its fault code at position 8.
    SC_Reply reply = Decode_Reply(state, held, {true, false, false}, image);
    EXPECT_EQ(reply.Layout, SC_Layout_Id::V3_PWM);
    EXPECT_EQ((std::vector<int>{image.PWMMSK, image.PWMPER, image.PWMSFRQ, image.PWMCTL}),
              (std::vector<int>{0x05, 0xAA, 0x00, 0xFF}));
    EXPECT_EQ(reply.Fault_Code, 1);

    Put_Reply(state, 1, {'S', 0x30, 0x00, 0xE8, 0x03, 2, 1, 20, 0, 0, 0, 24, 0, 0, 0, 7, 0, 3, 0});
    // The same state is reused and the new Put_Reply overwrites the buffer's start; the anti-stall
    // reply is 19 bytes with fault 0 last, and the encoder lines go into both the image and held.
    reply = Decode_Reply(state, held, {false, true, false}, image);
    EXPECT_EQ(reply.Layout, SC_Layout_Id::V3_Anti_Stall);
    EXPECT_EQ(image.Encoder_Lines, 1000);
    EXPECT_EQ(held.Encoder_Lines_Read, 1000);
    EXPECT_EQ(image.AS_Ratio, 2);
    EXPECT_EQ(image.Trigger, 1);
    EXPECT_EQ(image.Max_Step_Per, 20);
    EXPECT_EQ(image.Max_Enc_Per, 24);
    EXPECT_EQ(image.Reset_At_HCDT, 1);
    EXPECT_EQ(image.Anti_Stall_Enable, 0);
    EXPECT_TRUE(reply.EM_ME);
    EXPECT_EQ(reply.Fault_Code, 0);
}

TEST(ScDecode, DiagnosticsTrailerFollowsTheFaultCode) {
    struct Case {
        float version;
        SC_Blocks blocks;
        bool dclt;
        int fault_pos;
    };
    // fault_pos is where the fault code sits in each layout in the tests above: 39 for the full
    // version 3 image, 8 and 19 for the two blocks, 24 and 23 for pre-3 with and without DCLT.
    const Case cases[] = {{3.0f, {}, false, 39},
                          {3.0f, {true, false, false}, false, 8},
                          {3.0f, {false, true, false}, false, 19},
                          {2.0f, {}, true, 24},
                          {1.1f, {}, false, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault_pos);
        ScState state = Sc_State(c.version);
        state.Show_AD_Debug = true;
        SC_Held held;
        held.DCLT_Present = c.dclt;
        SC_Image image;
        // The fault code 0 goes at fault_pos and the trailer follows it; in the text, 0x02 then
        // 0x10 read as 528 (2 times 256 plus 16), and 0x01 then 0x02 as 258.
        Put_Reply(state, c.fault_pos, {0, 0x99, 0x02, 0x10, 9, 0x01, 0x02});
        SC_Reply reply = Decode_Reply(state, held, c.blocks, image);
        ASSERT_TRUE(reply.Diagnostics.has_value());
        EXPECT_EQ(SC_Diagnostics_Text(*reply.Diagnostics), QStringLiteral("528, 9, 258"));

        // Only the third and sixth listed bytes change, and the expected text becomes "16, 9, *".
        Put_Reply(state, c.fault_pos, {0, 0x99, 0x05, 0x10, 9, 0x04, 0x02});
        reply = Decode_Reply(state, held, c.blocks, image);
        EXPECT_EQ(SC_Diagnostics_Text(*reply.Diagnostics), QStringLiteral("16, 9, *"));
    }
}

TEST(ScDisplay, DecodedValuesGoIntoTheEntriesInTheirUnits) {
    SC_Image image;
    image.FullScale = 512;
    image.Center = 205;
    image.DB = 3;
    image.MSEL = 0x7F;  // 127: not in the old list, listed for version 3
    image.Flags = 0x4D;
    image.Ratio = 1.5f;
    image.Input_Clk = 7;  // not a list entry: the selection stays
    SC_Entries entries;
    entries.Analog_Unit[0] = 2;
    entries.Analog_Unit[1] = 4;
    // The old MSEL list and Input_Clk start with a selection, so the test can see which ones a
    // decode replaces and which stay.
    entries.At(SC_Field::MSEL, false) = {3, QStringLiteral("8")};
    entries.At(SC_Field::Input_Clk, true) = {1, QStringLiteral("Quadrature")};
    SC_Held held;

    SC_Reply reply;
    reply.Layout = SC_Layout_Id::Pre3;
    // Pre3 fills the old layout's entries, in the units chosen by Analog_Unit.
    SC_Show_Decoded(image, reply, held, 2, entries);
    EXPECT_EQ(entries.Text(SC_Field::FullScale, false), QStringLiteral("2.500"));
    EXPECT_EQ(entries.Text(SC_Field::Center, false), QStringLiteral("4.00"));
    EXPECT_EQ(entries.Text(SC_Field::DB, false), QStringLiteral("3"));
    // 127 is not in the old list, so the old selection "8" stays.
    EXPECT_EQ(entries.At(SC_Field::MSEL, false).Text, QStringLiteral("8"));
    EXPECT_EQ(entries.Index(SC_Field::Sources, false), 1);
    EXPECT_EQ(entries.Index(SC_Field::Input_Mode, false), 1);
    EXPECT_EQ(entries.Index(SC_Field::Mtr1_Dir, false), 1);
    EXPECT_EQ(entries.Index(SC_Field::Mtr2_Dir, false), 0);

    reply.Layout = SC_Layout_Id::V3_Full;
    SC_Show_Decoded(image, reply, held, 2, entries);
    EXPECT_EQ(entries.Text(SC_Field::FullScale, true), QStringLiteral("2.500"));
    EXPECT_EQ(entries.At(SC_Field::MSEL, true).Text, QStringLiteral("127"));
    // The version 3 list holds 127 at index 14.
    EXPECT_EQ(entries.At(SC_Field::MSEL, true).Index, 14);
    // Input_Clk 7 matches no list entry, so the index 1 set above stays.
    EXPECT_EQ(entries.At(SC_Field::Input_Clk, true).Index, 1);
    EXPECT_EQ(entries.Text(SC_Field::Ratio, true), QStringLiteral("1.500"));
    EXPECT_EQ(entries.Text(SC_Field::User_ID, true), QStringLiteral("KVL"));

    image.PWMMSK = 5;
    image.PWMPER = 0xAA;
    reply.Layout = SC_Layout_Id::V3_PWM;
    SC_Show_Decoded(image, reply, held, 2, entries);
    // PWM registers show as two uppercase hex digits, so 5 becomes "05".
    EXPECT_EQ(entries.Text(SC_Field::PWMMSK, true), QStringLiteral("05"));
    EXPECT_EQ(entries.Text(SC_Field::PWMPER, true), QStringLiteral("AA"));
}

TEST(ScDisplay, FramesOfThePre3Window) {
    const struct {
        float version;
        int letter;
        SC_Display_Settings settings;
    } cases[] = {
        {1.2f, 's', {false, true, 1, false}}, {1.2f, 'U', {false, false, 1, false}},
        {1.3f, 'U', {true, true, 2, false}},  {1.3f, 'u', {true, true, 1, false}},
        {1.3f, 'S', {false, true, 1, true}},  {1.5f, 'U', {false, false, 0, false}},
        {2.0f, 'U', {true, true, 2, true}},   {2.0f, 'u', {true, true, 1, true}},
        {2.0f, 'S', {false, false, 1, true}}, {2.0f, 's', {false, true, 1, true}},
        {3.0f, 'S', {false, true, 1, true}},  {3.1f, 'U', {true, true, 2, true}},
    };
    for (const auto& c : cases) {
        const SC_Display_Settings got = SC_Display_Settings_For(c.version, c.letter);
        // The letter is cast to char so the trace prints it as a letter, and each flag is compared
        // separately so a failure names the one that differs.
        SCOPED_TRACE(testing::Message() << c.version << " " << static_cast<char>(c.letter));
        EXPECT_EQ(got.Has_Sources, c.settings.Has_Sources);
        EXPECT_EQ(got.Has_A1_Mode, c.settings.Has_A1_Mode);
        EXPECT_EQ(got.Motor_Count, c.settings.Motor_Count);
        EXPECT_EQ(got.Has_Fault, c.settings.Has_Fault);
    }
}

TEST(ScDecode, AnalogSampleIsValidBelow128InByte2) {
    const struct {
        int byte2, byte3;
        std::optional<int> sample;
    } cases[] = {{0x03, 0xFF, 1023},
                 {0, 0, 0},
                 {0x7F, 0x01, 0x7F01},
                 {0x80, 0, std::nullopt},
                 {255, 255, std::nullopt}};
    for (const auto& c : cases) {
        // Bytes 2 and 3 form the sample high byte first, so 0x03 then 0xFF is 1023; byte 2 of 0x80
        // or more gives no sample.
        EXPECT_EQ(SC_Sample_Value(std::vector<int>{0x7E, 'S', c.byte2, c.byte3}), c.sample)
            << c.byte2;
    }
    // A reply too short to hold bytes 2 and 3 gives no sample either.
    EXPECT_EQ(SC_Sample_Value(std::vector<int>{0x7E, 'S'}), std::nullopt);
}

}  // namespace
