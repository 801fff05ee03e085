/*
 * Checks the Speed Control request and reply codec against fixed byte tables. A reply header
 * yields firmware version text and number, type code, DCLT presence and user ID; a request's
 * length and command byte follow the asked command, firmware version, selected block and debug
 * mode. Write requests lay entries out big-endian before version 3 and low byte first from version
 * 3, each ending in a checksum that makes its byte sum a multiple of 256. The fixture helpers
 * Sc_State, Put_Reply and Cells build a state for a version, place a reply and slice the transmit
 * buffer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sc_fixture.h"
#include "spi/hardware_ini.h"

namespace {

// ---- reply header -------------------------------------------------------

struct VersionCase {
    // byte2 and byte3 are the reply bytes after the type letter; the version text is byte2's two
    // nibbles as major and minor, then byte3's nibbles written as decimals one after the other, so
    // 0x1A gives 110.
    int byte2;
    int byte3;
    const char* text;
    float number;
    bool dclt_present;
};

// In this table the DCLT byte is present from 1.1.01 up to but not including 3.0.
TEST(ScHeader, VersionBytesGiveTextNumberAndDcltByte) {
    const VersionCase cases[] = {
        {0x13, 0x00, "1.3.00", 1.3f, true},   {0x11, 0x00, "1.1.00", 1.1f, false},
        {0x11, 0x01, "1.1.01", 1.1f, true},   {0x20, 0x1A, "2.0.110", 2.0f, true},
        {0x2C, 0x00, "2.12.00", 2.12f, true}, {0x30, 0x00, "3.0.00", 3.0f, false},
        {0x31, 0x05, "3.1.05", 3.1f, false},  {0x10, 0x00, "1.0.00", 1.0f, false},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A start-up version of 0, so the reply alone decides the version.
        ScState state = Sc_State(0.0f);
        SC_Held held;
        SC_Image image;
        Put_Reply(state, 1, {'U', c.byte2, c.byte3, 'A', 'B', 'C'});
        ASSERT_TRUE(Parse_Header(state, held, {}, image));
        EXPECT_EQ(state.Firmware_Version_Text, QString::fromLatin1(c.text));
        EXPECT_EQ(state.Firmware_Version, c.number);
        EXPECT_EQ(held.DCLT_Present, c.dclt_present);
        // From version 3 the three bytes after the version give the user ID; earlier versions get
        // a fixed ID instead.
        EXPECT_EQ(image.User_ID, c.number >= 3.0f ? QStringLiteral("ABC") : QStringLiteral("KVL"));
    }
}

// 'U', 'u', 'S' and 's' map to codes 2, 4, 5 and 3; any other letter fails the read, leaves the
// code at 0 and sets no version text.
TEST(ScHeader, TypeLetterDecidesTheTypeCodeOrFailsTheRead) {
    const struct {
        int letter;
        int code;
    } cases[] = {{'U', 2}, {'u', 4}, {'S', 5}, {'s', 3}, {'M', 0}, {255, 0}, {0, 0}};
    for (const auto& c : cases) {
        ScState state = Sc_State(0.0f);
        SC_Held held;
        SC_Image image;
        Put_Reply(state, 1, {c.letter, 0x31, 0x05});
        EXPECT_EQ(Parse_Header(state, held, {}, image), c.code != 0) << c.letter;
        EXPECT_EQ(held.SC_Type_Code, c.code) << c.letter;
        EXPECT_EQ(state.Firmware_Version_Text.isEmpty(), c.code == 0) << c.letter;
    }
}

TEST(ScHeader, ForcedVersionAndSimulationKeepTheStartUpVersion) {
    // With the version forced, the reply still sets the text but the number stays at the start-up
    // 3.1.
    ScState forced = Sc_State(3.1f);
    forced.Version_Forced = true;
    SC_Held held;
    SC_Image image;
    Put_Reply(forced, 1, {'u', 0x13, 0x00});
    ASSERT_TRUE(Parse_Header(forced, held, {}, image));
    EXPECT_EQ(forced.Firmware_Version_Text, QStringLiteral("1.3.00"));
    EXPECT_EQ(forced.Firmware_Version, 3.1f);

    ScState simulated = Sc_State(2.0f);
    // In simulation both text and number keep their start-up values, and the DCLT byte follows
    // that 2.0 version.
    simulated.Sim_Device = QStringLiteral("u");
    simulated.Firmware_Version_Text = QStringLiteral("2.0.00");
    Put_Reply(simulated, 1, {'u', 0x31, 0x05});
    ASSERT_TRUE(Parse_Header(simulated, held, {}, image));
    EXPECT_EQ(simulated.Firmware_Version_Text, QStringLiteral("2.0.00"));
    EXPECT_EQ(simulated.Firmware_Version, 2.0f);
    EXPECT_TRUE(held.DCLT_Present);
}

TEST(ScHeader, UserIdOfThreeSpacesIsEmptyAndBlockReadsLeaveIt) {
    ScState state = Sc_State(3.0f);
    SC_Held held;
    SC_Image image;
    // Three blanks as the user ID read as an empty ID.
    Put_Reply(state, 1, {'S', 0x30, 0x00, ' ', ' ', ' '});
    ASSERT_TRUE(Parse_Header(state, held, {}, image));
    EXPECT_TRUE(image.User_ID.isEmpty());

    image.User_ID = QStringLiteral("XYZ");
    Put_Reply(state, 1, {'S', 0x30, 0x00, 0x66, 0x5A, 0xAA});
    // A block read leaves the user ID as it was, whatever the reply's bytes.
    ASSERT_TRUE(Parse_Header(state, held, {true, false, false}, image));
    EXPECT_EQ(image.User_ID, QStringLiteral("XYZ"));
}

// ---- request lengths and read requests ----------------------------------

struct LengthCase {
    // command is what the caller asks for; sent is what SC_Build_Request leaves in command and
    // byte 0, length its returned count.
    int command;
    float version;
    SC_Blocks blocks;
    bool debug;
    int length;
    int sent;
};

TEST(ScRequest, LengthsAndCommandBytes) {
    const SC_Blocks none{};
    const SC_Blocks pwm{true, false, false};
    const SC_Blocks stall{false, true, false};
    const SC_Blocks upgrade{false, false, true};
    const SC_Blocks all{true, true, true};
    // From the table: reads are 25 bytes before version 3 and 40 from it, debug adds 8; blocks set
    // the command's low bits (0x20 PWM, 0x10 anti-stall, 0x1A upgrade) only from version 3, PWM
    // winning when several are chosen; 0x7F sends 0x40 with 8 bytes and 0x7E keeps its code with
    // 6.
    const LengthCase cases[] = {
        {0x40, 2.0f, none, false, 25, 0x40},    {0x40, 2.0f, none, true, 33, 0x40},
        {0x40, 3.0f, none, false, 40, 0x40},    {0x40, 3.0f, none, true, 48, 0x40},
        {0x40, 3.0f, pwm, false, 10, 0x60},     {0x40, 3.0f, pwm, true, 18, 0x60},
        {0x40, 3.0f, stall, false, 20, 0x50},   {0x40, 3.0f, stall, true, 28, 0x50},
        {0x40, 3.0f, upgrade, false, 0, 0x5A},  {0x40, 3.0f, upgrade, true, 8, 0x5A},
        {0x7F, 3.0f, none, false, 8, 0x40},     {0x7F, 2.0f, none, true, 8, 0x40},
        {0x7E, 3.0f, none, true, 6, 0x7E},      {0x7E, 3.0f, stall, false, 6, 0x7E},
        {0x80, 2.0f, none, false, 20, 0x80},    {0x80, 3.0f, none, true, 40, 0x80},
        {0x80, 3.0f, pwm, false, 5, 0xA0},      {0x80, 3.0f, stall, false, 20, 0x90},
        {0x90, 3.0f, upgrade, false, 10, 0x9A}, {0x80, 3.0f, all, false, 5, 0xA0},
        {0x40, 2.0f, pwm, false, 25, 0x40},     {0x80, 2.0f, stall, false, 20, 0x80},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.command << " v" << c.version << " debug "
                                        << c.debug << " sent " << c.sent);
        ScState state = Sc_State(c.version);
        state.Show_AD_Debug = c.debug;
        int command = c.command;
        const int n =
            SC_Build_Request(state, {}, c.blocks, SC_Entries{}, command, {}, state.Tx_Buffer);
        EXPECT_EQ(n, c.length);
        EXPECT_EQ(command, c.sent);
        EXPECT_EQ(state.Tx_Buffer[0], c.sent);
        if ((c.sent & 0x40) != 0) {
            // Read requests fill every cell after the command byte with 255.
            EXPECT_EQ(Cells(state.Tx_Buffer, 1, n), std::vector<int>(n, 255));
        }
    }
}

// ---- write requests -----------------------------------------------------

int Sum(const std::vector<int>& cells) {
    // Adds cell values so a test can check the checksum rule as sum % 256 == 0.
    int sum = 0;
    for (int cell : cells) {
        sum += cell;
    }
    return sum;
}

SC_Entries Pre3_Entries() {
    SC_Entries e;
    e.Text(SC_Field::ACCL, false) = QStringLiteral("2000");
    e.Text(SC_Field::FullScale, false) = QStringLiteral("1023");
    e.Text(SC_Field::Center, false) = QStringLiteral("512");
    e.Text(SC_Field::DB, false) = QStringLiteral("3");
    e.Text(SC_Field::Range, false) = QStringLiteral("3");
    e.Text(SC_Field::VI, false) = QStringLiteral("400");
    e.Text(SC_Field::VM, false) = QStringLiteral("20000");
    e.Text(SC_Field::MRC, false) = QStringLiteral("25");
    e.Text(SC_Field::MHC, false) = QStringLiteral("5");
    e.Index(SC_Field::DCLT, false) = 1;
    e.At(SC_Field::MSEL, false) = {13, QStringLiteral("256")};
    e.Index(SC_Field::Sources, false) = 1;
    e.Index(SC_Field::Input_Mode, false) = 1;
    e.Index(SC_Field::Mtr1_Dir, false) = 1;
    e.Index(SC_Field::Mtr2_Dir, false) = 0;
    return e;
}

TEST(ScWrite, Pre3ImageWithDcltAndMselSentAsZero) {
    // Version 1.1 replies carry no DCLT byte, yet the write image still has room for it.
    ScState state = Sc_State(1.1f);  // no DCLT byte in its replies; the write has it
    int command = 0x80;
    ASSERT_EQ(SC_Build_Request(state, {}, {}, Pre3_Entries(), command, {}, state.Tx_Buffer), 20);
    // Values go high byte first here: ACCL 2000 as 07 D0, VI 400 and VM 20000 in three bytes,
    // FullScale 1023 as 03 FF and Center 512 as 02 00; the last cell is the checksum.
    const std::vector<int> expected = {0x80, 0x07, 0xD0, 3,    2,    0x00, 0x01,
                                       0x90, 0x00, 0x4E, 0x20, 0x03, 0xFF, 0x02,
                                       0x00, 25,   5,    1,    0,    0x4D, 0x35};
    EXPECT_EQ(Cells(state.Tx_Buffer, 0, 20), expected);
    EXPECT_EQ(Sum(expected) % 256, 0);
}

TEST(ScWrite, Pre3StepByteFollowsTheDriveType) {
    const struct {
        int drive_type;
        const char* msel;
        int full_half;
        int step;
    } cases[] = {{2, "256", 0, 0}, {2, "128", 1, 128}, {3, "256", 0, 0},
                 {4, "256", 1, 1}, {1, "256", 1, 255}, {5, "16", 0, 255}};
    for (const auto& c : cases) {
        ScState state = Sc_State(2.0f, c.drive_type);
        SC_Entries e = Pre3_Entries();
        e.At(SC_Field::MSEL, false).Text = QString::fromLatin1(c.msel);
        e.Index(SC_Field::Half_Full, false) = c.full_half;
        int command = 0x80;
        SC_Build_Request(state, {}, {}, e, command, {}, state.Tx_Buffer);
        EXPECT_EQ(state.Tx_Buffer[18], c.step) << c.drive_type << " " << c.msel;
        EXPECT_EQ(Sum(Cells(state.Tx_Buffer, 0, 20)) % 256, 0);
    }
}

SC_Entries V3_Entries() {
    SC_Entries e;
    e.Text(SC_Field::User_ID, true) = QStringLiteral("ABC");
    e.Text(SC_Field::FullScale, true) = QStringLiteral("1023");
    e.Text(SC_Field::Center, true) = QStringLiteral("512");
    e.Text(SC_Field::DB, true) = QStringLiteral("3");
    e.Index(SC_Field::Sources, true) = 1;
    e.Index(SC_Field::Input_Mode, true) = 1;
    e.Index(SC_Field::Mtr1_Dir, true) = 1;
    e.Text(SC_Field::ACCL, true) = QStringLiteral("1000000");
    e.Text(SC_Field::DECL, true) = QStringLiteral("256000");
    e.Text(SC_Field::VI, true) = QStringLiteral("40000");
    e.Text(SC_Field::VM, true) = QStringLiteral("768000");
    e.Text(SC_Field::MRC, true) = QStringLiteral("25");
    e.Text(SC_Field::MHC, true) = QStringLiteral("5");
    e.Text(SC_Field::HCDT, true) = QStringLiteral("65000");
    e.At(SC_Field::MSEL, true) = {19, QStringLiteral("256")};
    e.At(SC_Field::Input_Clk, true) = {1, QStringLiteral("Quadrature")};
    e.At(SC_Field::Output_Clk, true) = {2, QStringLiteral("Step Up/Dn")};
    e.Text(SC_Field::StepW, true) = QStringLiteral("10");
    e.Text(SC_Field::Ratio, true) = QStringLiteral("1.500");
    e.Text(SC_Field::SS_Debounce, true) = QStringLiteral("7");
    return e;
}

TEST(ScWrite, Version3FullImageWithChecksumInByte36) {
    ScState state = Sc_State(3.1f);
    // Every cell starts at 77 so the test can see that cells after the image are cleared rather
    // than left stale.
    std::fill(state.Tx_Buffer.begin(), state.Tx_Buffer.end(), 77);  // stale cells
    SC_Held held;
    held.Encoder_Ratio = 2.0f;
    int command = 0x80;
    ASSERT_EQ(SC_Build_Request(state, held, {}, V3_Entries(), command, {}, state.Tx_Buffer), 40);
    // Values go low byte first: FullScale 1023 as FF 03, ACCL 1000000 as 40 42 0F 00, HCDT 65000
    // as E8 FD, Ratio 1.500 as 1500 = DC 05; the checksum sits in cell 36 and cells 37 to 40 are
    // zero.
    const std::vector<int> expected = {
        0x80, 'A',  'B',  'C',  0xFF, 0x03, 0x00, 0x02, 3,    0x4D, 0x40, 0x42, 0x0F, 0x00,
        0x00, 0xE8, 0x03, 0x00, 0x40, 0x9C, 0x00, 0x00, 0xB8, 0x0B, 25,   5,    0xE8, 0xFD,
        0,    1,    2,    10,   0xDC, 0x05, 7,    1,    0x52, 0,    0,    0,    0};
    EXPECT_EQ(Cells(state.Tx_Buffer, 0, 40), expected);
    EXPECT_EQ(Sum(Cells(state.Tx_Buffer, 0, 36)) % 256, 0);
}

TEST(ScWrite, UserIdShorterThanThreeIsPaddedWithBlanks) {
    const struct {
        const char* id;
        std::vector<int> bytes;
    } cases[] = {{"", {' ', ' ', ' '}}, {"A", {'A', ' ', ' '}}, {"AB", {'A', 'B', ' '}}};
    for (const auto& c : cases) {
        ScState state = Sc_State(3.0f);
        SC_Entries e = V3_Entries();
        e.Text(SC_Field::User_ID, true) = QString::fromLatin1(c.id);
        int command = 0x80;
        SC_Build_Request(state, {}, {}, e, command, {}, state.Tx_Buffer);
        EXPECT_EQ(Cells(state.Tx_Buffer, 1, 3), c.bytes) << c.id;
    }
}

TEST(ScWrite, PwmBlockCarriesChecksumD4) {
    ScState state = Sc_State(3.0f);
    SC_Entries e;
    e.Text(SC_Field::PWMMSK, true) = QStringLiteral("66");
    // Entries are read as hex whatever their letter case: 5a gives 0x5A.
    e.Text(SC_Field::PWMPER, true) = QStringLiteral("5a");
    e.Text(SC_Field::PWMSFRQ, true) = QStringLiteral("AA");
    e.Text(SC_Field::PWMCTL, true) = QStringLiteral("22");
    int command = 0x80;
    ASSERT_EQ(SC_Build_Request(state, {}, {true, false, false}, e, command, {}, state.Tx_Buffer),
              5);
    // 0xA0 + 0x66 + 0x5A + 0xAA + 0x22 = 556, which is 44 mod 256, so the checksum 0xD4 = 212
    // brings the sum to 768.
    EXPECT_EQ(Cells(state.Tx_Buffer, 0, 5), (std::vector<int>{0xA0, 0x66, 0x5A, 0xAA, 0x22, 0xD4}));
}

TEST(ScWrite, AntiStallBlockSendsPeriodsAsFiftyNanosecondCounts) {
    ScState state = Sc_State(3.0f);
    SC_Held held;
    held.Encoder_Ratio = 2.0f;
    SC_Entries e;
    e.At(SC_Field::Encoder_Lines, true) = {16, QStringLiteral("1000")};
    e.Text(SC_Field::AS_Ratio, true) = QStringLiteral("2");
    e.Text(SC_Field::Trigger, true) = QStringLiteral("1");
    e.Text(SC_Field::Max_Step_Per, true) = QStringLiteral("1000");
    // The unit captions decide how the period texts are scaled; 1000 nSec becomes 1000 / 50 = 20
    // counts, sent low byte first in four bytes.
    e.lblAS_Units[0] = QStringLiteral("nSec");
    e.Text(SC_Field::Max_Enc_Per, true) = QStringLiteral("1.200");
    e.lblAS_Units[1] = QStringLiteral("mSec");
    e.Index(SC_Field::Reset_At_HCDT, true) = true;
    e.Index(SC_Field::Anti_Stall_Enable, true) = false;
    int command = 0x80;
    ASSERT_EQ(SC_Build_Request(state, held, {false, true, false}, e, command, {}, state.Tx_Buffer),
              20);
    EXPECT_EQ(Cells(state.Tx_Buffer, 0, 20),
              (std::vector<int>{0x90, 0xE8, 0x03, 2, 1, 20,   0, 0, 0, 24, 0,
                                0,    0,    1,    0, 1, 0x54, 0, 0, 0, 0}));
}

TEST(ScWrite, UpgradeRequestCarriesTheUnlockDigits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScState state = Sc_State(3.0f);
    state.Start_Dir = dir.path();
    const SC_Blocks upgrade{false, false, true};

    int command = 0x90;
    // With no SPI_Hardware.Ini in the start directory, the loaded unlock code is a default whose
    // digits fill cells 1 to 7.
    ASSERT_EQ(SC_Build_Request(state, {}, upgrade, SC_Entries{}, command,
                               Load_Hardware_Ini(state.Start_Dir).Unlock_Code, state.Tx_Buffer),
              10);
    EXPECT_EQ(Cells(state.Tx_Buffer, 0, 10),
              (std::vector<int>{0x9A, 4, 8, 7, 1, 2, 0, 3, 0, 0x4D, 0}));

    QFile ini(QDir(dir.path()).filePath(QStringLiteral("SPI_Hardware.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Each digit of UnlockCode becomes one byte of its value.
    ini.write("[Upgrade]\r\nUnlockCode=0123456\r\n");
    ini.close();
    command = 0x90;
    SC_Build_Request(state, {}, upgrade, SC_Entries{}, command,
                     Load_Hardware_Ini(state.Start_Dir).Unlock_Code, state.Tx_Buffer);
    // 0x9A + 0 + 1 + 2 + 3 + 4 + 5 + 6 = 175, so the checksum 0x51 = 81 makes the sum 256.
    EXPECT_EQ(Cells(state.Tx_Buffer, 1, 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 0x51, 0}));
}

TEST(ScWrite, ShortTransmitBufferGrowsInsteadOfOverrunning) {
    ScState state;
    // Buffers sized for 10 cells, far fewer than a version-3 write needs.
    state.Size_Buffers(10);
    state.Firmware_Version = 3.0f;
    int command = 0x80;
    ASSERT_EQ(SC_Build_Request(state, {}, {}, V3_Entries(), command, {}, state.Tx_Buffer), 40);
    // SC_Build_Request enlarges the buffer to hold all cells through the checksum instead of
    // writing past its end.
    EXPECT_GE(state.Tx_Buffer.size(), 41u);
    EXPECT_EQ(Sum(Cells(state.Tx_Buffer, 0, 36)) % 256, 0);
}

}  // namespace
