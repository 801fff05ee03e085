/*
 * Checks the device simulator. SC_Simulate_Reply fills a receive buffer with the bytes a
 * controller would send, built from the device letter, the firmware version text, the held values,
 * the selected blocks and the entries. The tests compare that buffer with three things: fixed
 * header bytes, the write request SC_Build_Request makes for the same layout, and the entries
 * recovered through Parse_Header, Decode_Reply and SC_Show_Decoded. This holds the simulator, the
 * encoder and the decoder to one byte layout. Each case builds its own ScState through the
 * fixture's Sc_State, so no state carries over between cases.
 */
#include "speed_control/sc_simulate.h"

#include <gtest/gtest.h>

#include "sc_fixture.h"
#include "speed_control/sc_display.h"

namespace {

// Byte 1 echoes the device letter unchanged, even a letter outside u/U/S/s such as x. Byte 2 packs
// the first two version numbers as hex digits, and byte 3 carries the third as a plain number, so
// "2.0.110" gives 0x20 and 110. With empty version text, the S letters give 0x10, every other
// letter shown gives 0x13, and byte 3 is 0.
TEST(ScSimulate, HeaderFromSimulatedLetterAndVersionText) {
    const struct {
        const char* device;
        const char* version;
        int byte1, byte2, byte3;
    } cases[] = {
        {"u", "", 'u', 0x13, 0},       {"U", "", 'U', 0x13, 0},
        {"S", "", 'S', 0x10, 0},       {"s", "", 's', 0x10, 0},
        {"U", "3.1.05", 'U', 0x31, 5}, {"u", "2.0.110", 'u', 0x20, 110},
        {"S", "1.1.01", 'S', 0x11, 1}, {"x", "", 'x', 0x13, 0},
    };
    for (const auto& c : cases) {
        // All eight cases share one assertion, so the trace tags any failure with the case's
        // letter and version.
        SCOPED_TRACE(testing::Message() << c.device << " " << c.version);
        ScState state = Sc_State(2.0f);
        state.Sim_Device = QString::fromLatin1(c.device);
        state.Firmware_Version_Text = QString::fromLatin1(c.version);
        // Held values, blocks and entries are empty because only the header is checked here; the
        // body contents do not matter.
        SC_Simulate_Reply(state, {}, {}, SC_Entries{}, state.Rx_Buffer);
        // Cells takes an inclusive range of cell indices, so 1..3 yields three values.
        EXPECT_EQ(Cells(state.Rx_Buffer, 1, 3), (std::vector<int>{c.byte1, c.byte2, c.byte3}));
    }
}

// One reply layout: the SC_Blocks selection that picks it, the last reply byte its body fills, and
// the fault byte position, which is last_field + 1 in every row of the table.
struct LayoutCase {
    const char* name;
    float version;
    SC_Blocks blocks;
    int last_field;  // last reply byte the body writes
    int fault_pos;
};

// The simulated body is the write request of the same layout shifted to the
// reply positions (version 3: request byte k in reply byte k + 3); the fault
// code is 0 and every other cell reads 255.
TEST(ScSimulate, BodyIsTheWriteEncodingAtReplyPositions) {
    // Worked numbers for the full layout: reply bytes 4..38 face request bytes 1..35, the fault
    // code sits at 39, and cells 40 to SC_Buffer_Last must read 255. The PWM layout stops at byte
    // 7 with its fault code at 8.
    const LayoutCase cases[] = {
        {"full", 3.0f, {}, 38, 39},
        {"pwm", 3.0f, {true, false, false}, 7, 8},
        {"anti-stall", 3.0f, {false, true, false}, 18, 19},
        {"upgrade selection reads the full image", 3.0f, {false, false, true}, 38, 39},
    };
    // The same entries serve every case, and only the fields a layout carries reach its body. The
    // few non-default values make a shifted or dropped field show up as a mismatch against the
    // request.
    SC_Entries entries;
    entries.Text(SC_Field::User_ID, true) = QStringLiteral("Q7z");
    entries.Text(SC_Field::VM, true) = QStringLiteral("40000");
    entries.Text(SC_Field::HCDT, true) = QStringLiteral("65000");
    entries.Text(SC_Field::Max_Step_Per, true) = QStringLiteral("1234");
    entries.Text(SC_Field::PWMSFRQ, true) = QStringLiteral("c3");
    SC_Held held;
    // The same held value goes to both the simulator and the request builder, so any field derived
    // from it is encoded alike on both sides.
    held.Encoder_Ratio = 1.0f;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScState state = Sc_State(c.version);
        state.Sim_Device = QStringLiteral("S");
        state.Firmware_Version_Text = QStringLiteral("3.0.00");
        // Zeroing the buffer first means the 255 cells and the 0 fault byte checked below must be
        // written by the simulator, not left over from Sc_State.
        std::fill(state.Rx_Buffer.begin(), state.Rx_Buffer.end(), 0);
        SC_Simulate_Reply(state, held, c.blocks, entries, state.Rx_Buffer);

        ScState writer = Sc_State(c.version);
        SC_Blocks write_blocks = c.blocks;
        // The request is built with the upgrade selection cleared, which selects the full layout.
        // The upgrade case expects the reply to match that full request, up to byte 38.
        write_blocks.Upgrade_Block = false;
        int command = 0x80;
        SC_Build_Request(writer, held, write_blocks, entries, command, {}, writer.Tx_Buffer);

        // Using last_field - 3 keeps both ranges the same length, for example 35 cells for the
        // full layout.
        EXPECT_EQ(Cells(state.Rx_Buffer, 4, c.last_field),
                  Cells(writer.Tx_Buffer, 1, c.last_field - 3));
        EXPECT_EQ(state.Rx_Buffer[c.fault_pos], 0);
        // Cells from fault_pos + 1 through SC_Buffer_Last inclusive number SC_Buffer_Last -
        // fault_pos.
        const int rest = SC_Buffer_Last - c.fault_pos;
        EXPECT_EQ(Cells(state.Rx_Buffer, c.fault_pos + 1, SC_Buffer_Last),
                  std::vector<int>(rest, 255));
    }
}

// Before version 3 the reply layout does not depend on the selected blocks, which are empty here.
// Worked values: ACCL 2000 appears as 0x07, 0xD0 at bytes 4-5 (0x07D0 = 2000), and Center 512
// appears as 0x02, 0x00 at bytes 16-17. Bytes 25 and 26 are not filled and read 255.
TEST(ScSimulate, Pre3ReplyAlwaysHasTheDcltByteAndTheDriveType) {
    // The second argument of Sc_State is the drive type, here 3; the round-trip test passes its
    // drive types the same way.
    ScState state = Sc_State(1.1f, 3);
    state.Sim_Device = QStringLiteral("u");
    state.Firmware_Version_Text = QStringLiteral("1.1.00");
    SC_Entries e;
    e.Text(SC_Field::ACCL, false) = QStringLiteral("2000");
    e.Text(SC_Field::Center, false) = QStringLiteral("512");
    e.Index(SC_Field::DCLT, false) = 1;
    e.Index(SC_Field::Half_Full, false) = 0;
    e.Index(SC_Field::Mtr2_Dir, false) = 1;
    SC_Simulate_Reply(state, {}, {}, e, state.Rx_Buffer);
    const std::vector<int> expected = {'u',  0x11, 0x00, 0x07, 0xD0, 1,    2,    0x00, 0x01,
                                       0x90, 0x00, 0x4E, 0x20, 0x03, 0xFF, 0x02, 0x00, 25,
                                       5,    1,    0,    3,    0x80, 0,    255,  255};
    EXPECT_EQ(Cells(state.Rx_Buffer, 1, 26), expected);
}

// Entries -> simulated reply -> header and decode -> entries gives the values
// back, periods snapped to 50 ns and the ratio to thousandths.
TEST(ScSimulate, RoundTripThroughTheSimulatedDevice) {
    // A version, a drive type and a block selection together pick the decoded layout that the
    // switch below checks.
    struct Case {
        const char* name;
        float version;
        int drive_type;
        SC_Blocks blocks;
    };
    const Case cases[] = {{"pre-3 microstep", 2.0f, 2, {}},
                          {"pre-3 half step", 2.0f, 3, {}},
                          {"full", 3.1f, 2, {}},
                          {"pwm", 3.1f, 2, {true, false, false}},
                          {"anti-stall", 3.1f, 2, {false, true, false}}};
    // One set of entries covers the fields of every layout, and each case reads back only the
    // fields its layout carries. Unit indices and the period unit labels are set because the typed
    // text is read in those units.
    SC_Entries typed;
    typed.Text(SC_Field::ACCL, false) = QStringLiteral("3000");
    typed.Text(SC_Field::Range, false) = QStringLiteral("2");
    typed.Text(SC_Field::VI, false) = QStringLiteral("150");
    typed.Text(SC_Field::VM, false) = QStringLiteral("45000");
    typed.Text(SC_Field::MRC, false) = QStringLiteral("80");
    typed.Text(SC_Field::MHC, false) = QStringLiteral("0");
    typed.Analog_Unit[0] = 2;
    typed.Analog_Unit[1] = 8;
    typed.Text(SC_Field::FullScale, false) = QStringLiteral("4.800");
    typed.Text(SC_Field::Center, false) = QStringLiteral("10.00");
    typed.Text(SC_Field::DB, false) = QStringLiteral("12");
    typed.Text(SC_Field::FullScale, true) = QStringLiteral("2.505");
    typed.Text(SC_Field::Center, true) = QStringLiteral("4.00");
    typed.Text(SC_Field::DB, true) = QStringLiteral("200");
    typed.At(SC_Field::MSEL, false) = {9, QStringLiteral("64")};
    typed.Index(SC_Field::Half_Full, false) = 0;
    typed.Index(SC_Field::DCLT, false) = 1;
    typed.Index(SC_Field::Sources, false) = 1;
    typed.Index(SC_Field::Input_Mode, false) = 2;
    typed.Index(SC_Field::Mtr2_Dir, false) = 1;
    typed.Text(SC_Field::ACCL, true) = QStringLiteral("1500000000");
    typed.Text(SC_Field::DECL, true) = QStringLiteral("91");
    typed.Text(SC_Field::VI, true) = QStringLiteral("0");
    typed.Text(SC_Field::VM, true) = QStringLiteral("5000000");
    typed.Text(SC_Field::HCDT, true) = QStringLiteral("65000");
    typed.At(SC_Field::MSEL, true) = {11, QStringLiteral("100")};
    typed.Index(SC_Field::Input_Mode, true) = 1;
    typed.Index(SC_Field::Mtr1_Dir, true) = 1;
    typed.At(SC_Field::Input_Clk, true) = {2, QStringLiteral("Step Up/Dn")};
    typed.At(SC_Field::Output_Clk, true) = {1, QStringLiteral("Quadrature")};
    typed.Text(SC_Field::StepW, true) = QStringLiteral("255");
    typed.Text(SC_Field::Ratio, true) = QStringLiteral("1.2345");
    typed.Text(SC_Field::SS_Debounce, true) = QStringLiteral("9");
    typed.Text(SC_Field::User_ID, true) = QStringLiteral("Zq!");
    typed.Text(SC_Field::PWMMSK, true) = QStringLiteral("0a");
    typed.At(SC_Field::Encoder_Lines, true) = {-1, QStringLiteral("4000")};
    typed.Text(SC_Field::AS_Ratio, true) = QStringLiteral("3");
    typed.Text(SC_Field::Trigger, true) = QStringLiteral("2");
    typed.lblAS_Units[0] = QStringLiteral("nSec");
    typed.Text(SC_Field::Max_Step_Per, true) = QStringLiteral("1234");
    typed.lblAS_Units[1] = QStringLiteral("mSec");
    typed.Text(SC_Field::Max_Enc_Per, true) = QStringLiteral("0.130");
    typed.Index(SC_Field::Reset_At_HCDT, true) = true;
    typed.Index(SC_Field::Anti_Stall_Enable, true) = false;

    // Values the trip alters: ratio 1.2345 comes back as 1.234 and hex "0a" as "0A". A step period
    // of 1234 nSec becomes 1250, since 24.68 counts of 50 ns become 25. The encoder period comes
    // back as 0.150 mSec, and EM_ME reads true although it was never typed.
    SC_Entries expected = typed;
    expected.Text(SC_Field::FullScale, false) = QStringLiteral("4.800");
    expected.Text(SC_Field::Ratio, true) = QStringLiteral("1.234");
    expected.Text(SC_Field::PWMMSK, true) = QStringLiteral("0A");
    expected.Text(SC_Field::Max_Step_Per, true) = QStringLiteral("1250");
    expected.Text(SC_Field::Max_Enc_Per, true) = QStringLiteral("0.150");
    expected.Index(SC_Field::EM_ME, true) = true;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScState state = Sc_State(c.version, c.drive_type);
        state.Sim_Device = QStringLiteral("U");
        SC_Held held;
        held.Encoder_Ratio = 2.5f;
        SC_Image image;
        SC_Simulate_Reply(state, held, c.blocks, typed, state.Rx_Buffer);
        // ASSERT ends the case when the simulated header fails to parse, because the decode checks
        // after it would have no meaning.
        ASSERT_TRUE(Parse_Header(state, held, c.blocks, image));
        const SC_Reply reply = Decode_Reply(state, held, c.blocks, image);
        EXPECT_EQ(reply.Fault_Code, 0);

        // A fresh entry set receives only the units from the typed one, so every compared value
        // must come from the decoded image and not from leftover typed text.
        SC_Entries shown;
        for (int field = 0; field < 3; ++field) {
            shown.Analog_Unit[field] = typed.Analog_Unit[field];
        }
        shown.lblAS_Units[0] = typed.lblAS_Units[0];
        shown.lblAS_Units[1] = typed.lblAS_Units[1];
        SC_Show_Decoded(image, reply, held, state.SC_Drive_Type, shown);
        const SC_Entries& e = expected;
        // The decoded layout decides which fields are compared. Pre3 uses the old-layout entries
        // (false) and the version-3 layouts use the new ones (true).
        switch (reply.Layout) {
            case SC_Layout_Id::Pre3:
                EXPECT_EQ(shown.Text(SC_Field::ACCL, false), e.Text(SC_Field::ACCL, false));
                EXPECT_EQ(shown.Text(SC_Field::Range, false), e.Text(SC_Field::Range, false));
                EXPECT_EQ(shown.Text(SC_Field::VI, false), e.Text(SC_Field::VI, false));
                EXPECT_EQ(shown.Text(SC_Field::VM, false), e.Text(SC_Field::VM, false));
                EXPECT_EQ(shown.Text(SC_Field::MRC, false), e.Text(SC_Field::MRC, false));
                EXPECT_EQ(shown.Text(SC_Field::MHC, false), e.Text(SC_Field::MHC, false));
                for (int field = 0; field < 3; ++field) {
                    EXPECT_EQ(shown.Text(SC_Analog_Fields[field], false),
                              e.Text(SC_Analog_Fields[field], false));
                }
                EXPECT_EQ(shown.Index(SC_Field::DCLT, false), e.Index(SC_Field::DCLT, false));
                // Drive type 2 cases compare the MSEL selection by both text and list index, and
                // drive type 3 cases compare Half_Full instead.
                if (c.drive_type == 2) {
                    EXPECT_EQ(shown.At(SC_Field::MSEL, false).Text,
                              e.At(SC_Field::MSEL, false).Text);
                    EXPECT_EQ(shown.At(SC_Field::MSEL, false).Index,
                              e.At(SC_Field::MSEL, false).Index);
                } else {
                    EXPECT_EQ(shown.Index(SC_Field::Half_Full, false),
                              e.Index(SC_Field::Half_Full, false));
                }
                EXPECT_EQ(shown.Index(SC_Field::Sources, false), e.Index(SC_Field::Sources, false));
                EXPECT_EQ(shown.Index(SC_Field::Input_Mode, false),
                          e.Index(SC_Field::Input_Mode, false));
                // Mtr1_Dir was never typed, so this checks that its default value survives the
                // trip.
                EXPECT_EQ(shown.Index(SC_Field::Mtr1_Dir, false),
                          e.Index(SC_Field::Mtr1_Dir, false));
                EXPECT_EQ(shown.Index(SC_Field::Mtr2_Dir, false),
                          e.Index(SC_Field::Mtr2_Dir, false));
                break;
            case SC_Layout_Id::V3_Full:
                for (int field = 0; field < 3; ++field) {
                    EXPECT_EQ(shown.Text(SC_Analog_Fields[field], true),
                              e.Text(SC_Analog_Fields[field], true));
                }
                EXPECT_EQ(shown.Text(SC_Field::ACCL, true), e.Text(SC_Field::ACCL, true));
                EXPECT_EQ(shown.Text(SC_Field::DECL, true), e.Text(SC_Field::DECL, true));
                EXPECT_EQ(shown.Text(SC_Field::VI, true), e.Text(SC_Field::VI, true));
                EXPECT_EQ(shown.Text(SC_Field::VM, true), e.Text(SC_Field::VM, true));
                EXPECT_EQ(shown.Text(SC_Field::MRC, true), e.Text(SC_Field::MRC, true));
                EXPECT_EQ(shown.Text(SC_Field::MHC, true), e.Text(SC_Field::MHC, true));
                EXPECT_EQ(shown.Text(SC_Field::HCDT, true), e.Text(SC_Field::HCDT, true));
                EXPECT_EQ(shown.At(SC_Field::MSEL, true).Index, e.At(SC_Field::MSEL, true).Index);
                EXPECT_EQ(shown.Index(SC_Field::Sources, true), e.Index(SC_Field::Sources, true));
                EXPECT_EQ(shown.Index(SC_Field::Input_Mode, true),
                          e.Index(SC_Field::Input_Mode, true));
                EXPECT_EQ(shown.Index(SC_Field::Mtr1_Dir, true), e.Index(SC_Field::Mtr1_Dir, true));
                EXPECT_EQ(shown.Index(SC_Field::Mtr2_Dir, true), e.Index(SC_Field::Mtr2_Dir, true));
                EXPECT_EQ(shown.At(SC_Field::Input_Clk, true).Index,
                          e.At(SC_Field::Input_Clk, true).Index);
                EXPECT_EQ(shown.At(SC_Field::Output_Clk, true).Index,
                          e.At(SC_Field::Output_Clk, true).Index);
                EXPECT_EQ(shown.Text(SC_Field::StepW, true), e.Text(SC_Field::StepW, true));
                EXPECT_EQ(shown.Text(SC_Field::Ratio, true), e.Text(SC_Field::Ratio, true));
                EXPECT_EQ(shown.Text(SC_Field::SS_Debounce, true),
                          e.Text(SC_Field::SS_Debounce, true));
                EXPECT_EQ(shown.Text(SC_Field::User_ID, true), e.Text(SC_Field::User_ID, true));
                break;
            // The four PWM fields are compared as text, so the typed "0a" must come back
            // upper-case as "0A".
            case SC_Layout_Id::V3_PWM:
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(shown.Text(SC_PWM_Fields[i], true), e.Text(SC_PWM_Fields[i], true));
                }
                break;
            case SC_Layout_Id::V3_Anti_Stall:
                EXPECT_EQ(shown.At(SC_Field::Encoder_Lines, true).Text,
                          e.At(SC_Field::Encoder_Lines, true).Text);
                EXPECT_EQ(shown.Text(SC_Field::AS_Ratio, true), e.Text(SC_Field::AS_Ratio, true));
                EXPECT_EQ(shown.Text(SC_Field::Trigger, true), e.Text(SC_Field::Trigger, true));
                EXPECT_EQ(shown.Text(SC_Field::Max_Step_Per, true),
                          e.Text(SC_Field::Max_Step_Per, true));
                EXPECT_EQ(shown.Text(SC_Field::Max_Enc_Per, true),
                          e.Text(SC_Field::Max_Enc_Per, true));
                EXPECT_EQ(shown.Index(SC_Field::Reset_At_HCDT, true),
                          e.Index(SC_Field::Reset_At_HCDT, true));
                EXPECT_EQ(shown.Index(SC_Field::Anti_Stall_Enable, true),
                          e.Index(SC_Field::Anti_Stall_Enable, true));
                EXPECT_EQ(shown.Index(SC_Field::EM_ME, true), e.Index(SC_Field::EM_ME, true));
                break;
            // No case selects the upgrade block, so reaching this layout counts as a failure.
            case SC_Layout_Id::Upgrade:
                FAIL();
                break;
        }
    }
}

// Size_Buffers(10) leaves a receive buffer too short for a version-3 reply. The simulator must
// grow it to SC_Buffer_Last + 1 cells before writing. Byte 39 is the full layout's fault byte, as
// in the layout test above.
TEST(ScSimulate, SmallReceiveBufferIsGrownNotOverrun) {
    ScState state;
    state.Size_Buffers(10);
    state.Firmware_Version = 3.0f;
    state.Sim_Device = QStringLiteral("S");
    SC_Simulate_Reply(state, {}, {}, SC_Entries{}, state.Rx_Buffer);
    ASSERT_EQ(state.Rx_Buffer.size(), static_cast<std::size_t>(SC_Buffer_Last + 1));
    EXPECT_EQ(state.Rx_Buffer[39], 0);
}

}  // namespace
