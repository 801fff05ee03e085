#include "speed_control/sc_simulate.h"

#include <gtest/gtest.h>

#include "sc_fixture.h"
#include "speed_control/sc_display.h"

namespace {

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
        SCOPED_TRACE(testing::Message() << c.device << " " << c.version);
        SharedState state = Sc_State(2.0f);
        state.Sim_Device = QString::fromLatin1(c.device);
        state.Firmware_Version_Text = QString::fromLatin1(c.version);
        SC_Simulate_Reply(state, {}, {}, SC_Entries{});
        EXPECT_EQ(Cells(state.Rx_Buffer, 1, 3), (std::vector<int>{c.byte1, c.byte2, c.byte3}));
    }
}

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
    const LayoutCase cases[] = {
        {"full", 3.0f, {}, 38, 39},
        {"pwm", 3.0f, {true, false, false}, 7, 8},
        {"anti-stall", 3.0f, {false, true, false}, 18, 19},
        {"upgrade selection reads the full image", 3.0f, {false, false, true}, 38, 39},
    };
    SC_Entries entries;
    entries.mskUserID = QStringLiteral("Q7z");
    entries.txtG7T_VM = QStringLiteral("40000");
    entries.txtG7T_HCDT = QStringLiteral("65000");
    entries.txtMaxStepPer = QStringLiteral("1234");
    entries.txtPWM[2] = QStringLiteral("c3");
    SC_Held held;
    held.Encoder_Ratio = 1.0f;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState state = Sc_State(c.version);
        state.Sim_Device = QStringLiteral("S");
        state.Firmware_Version_Text = QStringLiteral("3.0.00");
        std::fill(state.Rx_Buffer.begin(), state.Rx_Buffer.end(), 0);
        SC_Simulate_Reply(state, held, c.blocks, entries);

        SharedState writer = Sc_State(c.version);
        SC_Blocks write_blocks = c.blocks;
        write_blocks.Upgrade_Block = false;
        int command = 0x80;
        SC_Build_Request(writer, held, write_blocks, entries, command);

        EXPECT_EQ(Cells(state.Rx_Buffer, 4, c.last_field),
                  Cells(writer.Tx_Buffer, 1, c.last_field - 3));
        EXPECT_EQ(state.Rx_Buffer[c.fault_pos], 0);
        const int rest = SC_Buffer_Last - c.fault_pos;
        EXPECT_EQ(Cells(state.Rx_Buffer, c.fault_pos + 1, SC_Buffer_Last),
                  std::vector<int>(rest, 255));
    }
}

TEST(ScSimulate, Pre3ReplyAlwaysHasTheDcltByteAndTheDriveType) {
    SharedState state = Sc_State(1.1f, 3);
    state.Sim_Device = QStringLiteral("u");
    state.Firmware_Version_Text = QStringLiteral("1.1.00");
    SC_Entries e;
    e.txtAccl = QStringLiteral("2000");
    e.txtAD[1] = QStringLiteral("512");
    e.optDCLT = 1;
    e.optFull_Half = 0;
    e.optMtr2_Dir = 1;
    SC_Simulate_Reply(state, {}, {}, e);
    const std::vector<int> expected = {'u',  0x11, 0x00, 0x07, 0xD0, 1,    2,    0x00, 0x01,
                                       0x90, 0x00, 0x4E, 0x20, 0x03, 0xFF, 0x02, 0x00, 25,
                                       5,    1,    0,    3,    0x80, 0,    255,  255};
    EXPECT_EQ(Cells(state.Rx_Buffer, 1, 26), expected);
}

// Entries -> simulated reply -> header and decode -> entries gives the values
// back, periods snapped to 50 ns and the ratio to thousandths.
TEST(ScSimulate, RoundTripThroughTheSimulatedDevice) {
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
    SC_Entries typed;
    typed.txtAccl = QStringLiteral("3000");
    typed.txtRange = QStringLiteral("2");
    typed.txtVI = QStringLiteral("150");
    typed.txtVM = QStringLiteral("45000");
    typed.txtMRC = QStringLiteral("80");
    typed.txtMHC = QStringLiteral("0");
    typed.Analog_Unit[0] = 2;
    typed.Analog_Unit[1] = 8;
    typed.txtAD[0] = QStringLiteral("4.800");
    typed.txtAD[1] = QStringLiteral("10.00");
    typed.txtAD[2] = QStringLiteral("12");
    typed.txtG7T_AD[0] = QStringLiteral("2.505");
    typed.txtG7T_AD[1] = QStringLiteral("4.00");
    typed.txtG7T_AD[2] = QStringLiteral("200");
    typed.cboMSEL = {9, QStringLiteral("64")};
    typed.optFull_Half = 0;
    typed.optDCLT = 1;
    typed.optSources = 1;
    typed.optChannel_1_Mode = 2;
    typed.optMtr2_Dir = 1;
    typed.txtG7T_ACCL = QStringLiteral("1500000000");
    typed.txtG7T_DECL = QStringLiteral("91");
    typed.txtG7T_VI = QStringLiteral("0");
    typed.txtG7T_VM = QStringLiteral("5000000");
    typed.txtG7T_HCDT = QStringLiteral("65000");
    typed.cboG7T_MSEL = {11, QStringLiteral("100")};
    typed.optG7T_Channel_1_Mode = 1;
    typed.optG7T_Mtr1_Dir = 1;
    typed.cboInputClk = {2, QStringLiteral("Step Up/Dn")};
    typed.cboOutputClk = {1, QStringLiteral("Quadrature")};
    typed.txtG7T_StepW = QStringLiteral("255");
    typed.txtG7T_Ratio = QStringLiteral("1.2345");
    typed.txtS_S_Debounce = QStringLiteral("9");
    typed.mskUserID = QStringLiteral("Zq!");
    typed.txtPWM[0] = QStringLiteral("0a");
    typed.cboEncoder = {-1, QStringLiteral("4000")};
    typed.txtRatio = QStringLiteral("3");
    typed.txtTrigger = QStringLiteral("2");
    typed.lblAS_Units[0] = QStringLiteral("nSec");
    typed.txtMaxStepPer = QStringLiteral("1234");
    typed.lblAS_Units[1] = QStringLiteral("mSec");
    typed.txtMaxEncPer = QStringLiteral("0.130");
    typed.chkReset = true;
    typed.chkAntiStallEnable = false;

    SC_Entries expected = typed;
    expected.txtAD[0] = QStringLiteral("4.800");
    expected.txtG7T_Ratio = QStringLiteral("1.234");
    expected.txtPWM[0] = QStringLiteral("0A");
    expected.txtMaxStepPer = QStringLiteral("1250");
    expected.txtMaxEncPer = QStringLiteral("0.150");
    expected.chkEM_ME = true;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState state = Sc_State(c.version, c.drive_type);
        state.Sim_Device = QStringLiteral("U");
        SC_Held held;
        held.Encoder_Ratio = 2.5f;
        SC_Image image;
        SC_Simulate_Reply(state, held, c.blocks, typed);
        ASSERT_TRUE(SC_Parse_Header(state, held, c.blocks, image));
        const SC_Reply reply = SC_Decode_Reply(state, held, c.blocks, image);
        EXPECT_EQ(reply.Fault_Code, 0);

        SC_Entries shown;
        for (int field = 0; field < 3; ++field) {
            shown.Analog_Unit[field] = typed.Analog_Unit[field];
        }
        shown.lblAS_Units[0] = typed.lblAS_Units[0];
        shown.lblAS_Units[1] = typed.lblAS_Units[1];
        SC_Show_Decoded(image, reply, held, state.SC_Drive_Type, shown);
        const SC_Entries& e = expected;
        switch (reply.Layout) {
            case SC_Layout_Id::Pre3:
                EXPECT_EQ(shown.txtAccl, e.txtAccl);
                EXPECT_EQ(shown.txtRange, e.txtRange);
                EXPECT_EQ(shown.txtVI, e.txtVI);
                EXPECT_EQ(shown.txtVM, e.txtVM);
                EXPECT_EQ(shown.txtMRC, e.txtMRC);
                EXPECT_EQ(shown.txtMHC, e.txtMHC);
                for (int field = 0; field < 3; ++field) {
                    EXPECT_EQ(shown.txtAD[field], e.txtAD[field]);
                }
                EXPECT_EQ(shown.optDCLT, e.optDCLT);
                if (c.drive_type == 2) {
                    EXPECT_EQ(shown.cboMSEL.Text, e.cboMSEL.Text);
                    EXPECT_EQ(shown.cboMSEL.Index, e.cboMSEL.Index);
                } else {
                    EXPECT_EQ(shown.optFull_Half, e.optFull_Half);
                }
                EXPECT_EQ(shown.optSources, e.optSources);
                EXPECT_EQ(shown.optChannel_1_Mode, e.optChannel_1_Mode);
                EXPECT_EQ(shown.optMtr1_Dir, e.optMtr1_Dir);
                EXPECT_EQ(shown.optMtr2_Dir, e.optMtr2_Dir);
                break;
            case SC_Layout_Id::V3_Full:
                for (int field = 0; field < 3; ++field) {
                    EXPECT_EQ(shown.txtG7T_AD[field], e.txtG7T_AD[field]);
                }
                EXPECT_EQ(shown.txtG7T_ACCL, e.txtG7T_ACCL);
                EXPECT_EQ(shown.txtG7T_DECL, e.txtG7T_DECL);
                EXPECT_EQ(shown.txtG7T_VI, e.txtG7T_VI);
                EXPECT_EQ(shown.txtG7T_VM, e.txtG7T_VM);
                EXPECT_EQ(shown.txtG7T_MRC, e.txtG7T_MRC);
                EXPECT_EQ(shown.txtG7T_MHC, e.txtG7T_MHC);
                EXPECT_EQ(shown.txtG7T_HCDT, e.txtG7T_HCDT);
                EXPECT_EQ(shown.cboG7T_MSEL.Index, e.cboG7T_MSEL.Index);
                EXPECT_EQ(shown.optG7T_Sources, e.optG7T_Sources);
                EXPECT_EQ(shown.optG7T_Channel_1_Mode, e.optG7T_Channel_1_Mode);
                EXPECT_EQ(shown.optG7T_Mtr1_Dir, e.optG7T_Mtr1_Dir);
                EXPECT_EQ(shown.optG7T_Mtr2_Dir, e.optG7T_Mtr2_Dir);
                EXPECT_EQ(shown.cboInputClk.Index, e.cboInputClk.Index);
                EXPECT_EQ(shown.cboOutputClk.Index, e.cboOutputClk.Index);
                EXPECT_EQ(shown.txtG7T_StepW, e.txtG7T_StepW);
                EXPECT_EQ(shown.txtG7T_Ratio, e.txtG7T_Ratio);
                EXPECT_EQ(shown.txtS_S_Debounce, e.txtS_S_Debounce);
                EXPECT_EQ(shown.mskUserID, e.mskUserID);
                break;
            case SC_Layout_Id::V3_PWM:
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(shown.txtPWM[i], e.txtPWM[i]);
                }
                break;
            case SC_Layout_Id::V3_Anti_Stall:
                EXPECT_EQ(shown.cboEncoder.Text, e.cboEncoder.Text);
                EXPECT_EQ(shown.txtRatio, e.txtRatio);
                EXPECT_EQ(shown.txtTrigger, e.txtTrigger);
                EXPECT_EQ(shown.txtMaxStepPer, e.txtMaxStepPer);
                EXPECT_EQ(shown.txtMaxEncPer, e.txtMaxEncPer);
                EXPECT_EQ(shown.chkReset, e.chkReset);
                EXPECT_EQ(shown.chkAntiStallEnable, e.chkAntiStallEnable);
                EXPECT_EQ(shown.chkEM_ME, e.chkEM_ME);
                break;
            case SC_Layout_Id::Upgrade:
                FAIL();
                break;
        }
    }
}

TEST(ScSimulate, SmallReceiveBufferIsGrownNotOverrun) {
    SharedState state;
    state.Size_Buffers(10);
    state.Firmware_Version = 3.0f;
    state.Sim_Device = QStringLiteral("S");
    SC_Simulate_Reply(state, {}, {}, SC_Entries{});
    ASSERT_EQ(state.Rx_Buffer.size(), static_cast<std::size_t>(SC_Buffer_Last + 1));
    EXPECT_EQ(state.Rx_Buffer[39], 0);
}

}  // namespace
