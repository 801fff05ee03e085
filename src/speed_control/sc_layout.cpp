/*
 * Holds the byte tables of each Speed Control request layout, and picks the layout, the command
 * bits and the request length from the firmware generation and the View/Upgrade selections. Each
 * row gives a field's first byte, byte count, byte order, encoding and field id. SC_Layout_Of
 * finds a layout by the id's number, so Layouts must stand in the order of SC_Layout_Id.
 * SC_Block_Bits and SC_Write_Layout test the selections in the same order, so a command's bits and
 * the layout its bytes follow always agree. SC_Request_Length sizes a request from both.
 */
#include "speed_control/sc_layout.h"

#include <array>

namespace {

using F = SC_Field;
using E = protocol::Encoding;
// Pre-3 rows and the upgrade digits are high byte first; the version-3 full, PWM and anti-stall
// rows are low byte first.
constexpr protocol::Order Hi = protocol::Order::High_First;
constexpr protocol::Order Lo = protocol::Order::Low_First;

// Pre-3 write: 20 data bytes, checksum in byte 20. Always carries the DCLT
// byte, never the drive type.
constexpr std::array<SC_Row, 12> Pre3_Write = {{
    {1, 2, Hi, E::Whole, F::ACCL},
    {3, 1, Hi, E::Whole, F::DB},
    {4, 1, Hi, E::Minus_One, F::Range},
    {5, 3, Hi, E::Whole, F::VI},
    {8, 3, Hi, E::Whole, F::VM},
    {11, 2, Hi, E::Whole, F::FullScale},
    {13, 2, Hi, E::Whole, F::Center},
    {15, 1, Hi, E::Whole, F::MRC},
    {16, 1, Hi, E::Whole, F::MHC},
    {17, 1, Hi, E::Flag, F::DCLT},
    {18, 1, Hi, E::Raw, F::Step},
    {19, 1, Hi, E::Whole, F::Flags},
}};

// Pre-3 reply: header in bytes 1-3; d = 1 when the DCLT byte is present.
// Without it every later field stands one byte earlier: the step byte in 20,
// the drive type in 21, the flags in 22. A row at position 0 is absent.
constexpr std::array<SC_Row, 13> Pre3_Reply(int d) {
    // With d = 1 the DCLT row is at 20 and the step, drive type and flags are at 21, 22 and 23.
    // With d = 0 the DCLT row gets position 0, which marks it absent, and the others move to 20,
    // 21 and 22.
    return {{
        {4, 2, Hi, E::Whole, F::ACCL},
        {6, 1, Hi, E::Whole, F::DB},
        {7, 1, Hi, E::Minus_One, F::Range},
        {8, 3, Hi, E::Whole, F::VI},
        {11, 3, Hi, E::Whole, F::VM},
        {14, 2, Hi, E::Whole, F::FullScale},
        {16, 2, Hi, E::Whole, F::Center},
        {18, 1, Hi, E::Whole, F::MRC},
        {19, 1, Hi, E::Whole, F::MHC},
        {d == 1 ? 20 : 0, 1, Hi, E::Flag, F::DCLT},
        {20 + d, 1, Hi, E::Raw, F::Step},
        {21 + d, 1, Hi, E::Whole, F::Drive_Type},
        {22 + d, 1, Hi, E::Whole, F::Flags},
    }};
}
// Both variants are built once at compile time, and SC_Pre3_Reply_Rows hands out spans over these
// static arrays, so the spans stay valid.
constexpr auto Pre3_Reply_DCLT = Pre3_Reply(1);
constexpr auto Pre3_Reply_No_DCLT = Pre3_Reply(0);

// Version-3 full image: 40 data bytes, checksum in byte 36, bytes 37-40 zero.
constexpr std::array<SC_Row, 19> V3_Full = {{
    {1, 3, Hi, E::Whole, F::User_ID},      {4, 2, Lo, E::Whole, F::FullScale},
    {6, 2, Lo, E::Whole, F::Center},       {8, 1, Lo, E::Whole, F::DB},
    {9, 1, Lo, E::Whole, F::Flags},        {10, 4, Lo, E::Whole, F::ACCL},
    {14, 4, Lo, E::Whole, F::DECL},        {18, 3, Lo, E::Whole, F::VI},
    {21, 3, Lo, E::Whole, F::VM},          {24, 1, Lo, E::Whole, F::MRC},
    {25, 1, Lo, E::Whole, F::MHC},         {26, 2, Lo, E::Whole, F::HCDT},
    {28, 1, Lo, E::Zero_Is_256, F::MSEL},  {29, 1, Lo, E::Whole, F::Input_Clk},
    {30, 1, Lo, E::Whole, F::Output_Clk},  {31, 1, Lo, E::Whole, F::StepW},
    {32, 2, Lo, E::Thousandths, F::Ratio}, {34, 1, Lo, E::Whole, F::SS_Debounce},
    {35, 1, Lo, E::Flag, F::EM_ME},
}};

// PWM block: four register bytes, checksum in byte 5.
constexpr std::array<SC_Row, 4> V3_PWM = {{
    {1, 1, Lo, E::Whole, F::PWMMSK},
    {2, 1, Lo, E::Whole, F::PWMPER},
    {3, 1, Lo, E::Whole, F::PWMSFRQ},
    {4, 1, Lo, E::Whole, F::PWMCTL},
}};

// Anti-stall block: 20 data bytes, checksum in byte 16, bytes 17-20 zero.
constexpr std::array<SC_Row, 8> V3_Anti_Stall = {{
    {1, 2, Lo, E::Whole, F::Encoder_Lines},
    {3, 1, Lo, E::Whole, F::AS_Ratio},
    {4, 1, Lo, E::Whole, F::Trigger},
    {5, 4, Lo, E::Whole, F::Max_Step_Per},
    {9, 4, Lo, E::Whole, F::Max_Enc_Per},
    {13, 1, Lo, E::Flag, F::Reset_At_HCDT},
    {14, 1, Lo, E::Flag, F::Anti_Stall_Enable},
    {15, 1, Lo, E::Flag, F::EM_ME},
}};

// Upgrade request: seven unlock digits, byte 8 zero, checksum in byte 9.
constexpr std::array<SC_Row, 1> Upgrade = {{
    {1, 7, Hi, E::Decimal_Digits, F::Unlock_Code},
}};

// Each entry gives the id, write rows, write data bytes, checksum byte, read data bytes, reply
// offset and fault byte. Upgrade reads 0 bytes because SC_Read_Layout maps it to V3_Full. The
// pre-3 entry has offset and fault 0 because its reply uses the tables above.
const SC_Layout Layouts[] = {
    {SC_Layout_Id::Pre3, Pre3_Write, 20, 20, 25, 0, 0},
    {SC_Layout_Id::V3_Full, V3_Full, 40, 36, 40, 3, 39},
    {SC_Layout_Id::V3_PWM, V3_PWM, 5, 5, 10, 3, 8},
    {SC_Layout_Id::V3_Anti_Stall, V3_Anti_Stall, 20, 16, 20, 3, 19},
    {SC_Layout_Id::Upgrade, Upgrade, 10, 9, 0, 0, 0},
};

}  // namespace

const SC_Layout& SC_Layout_Of(SC_Layout_Id id) {
    return Layouts[static_cast<int>(id)];
}

std::span<const SC_Row> SC_Pre3_Reply_Rows(bool dclt_present) {
    if (dclt_present) {
        return Pre3_Reply_DCLT;
    }
    return Pre3_Reply_No_DCLT;
}

// Only one block is chosen: with both PWM and anti-stall selected, the command gets 0x20 alone.
int SC_Block_Bits(const SC_Blocks& blocks, float firmware_version) {
    if (!SC_Is_V3(firmware_version)) {
        return 0;
    }
    if (blocks.PWM_Block) {
        return SC_Command::PWM_Bit;
    }
    if (blocks.Anti_Stall_Block) {
        return SC_Command::Anti_Stall_Bit;
    }
    if (blocks.Upgrade_Block) {
        return SC_Command::Upgrade_Bits;
    }
    return 0;
}

SC_Layout_Id SC_Write_Layout(const SC_Blocks& blocks, float firmware_version) {
    if (!SC_Is_V3(firmware_version)) {
        return SC_Layout_Id::Pre3;
    }
    if (blocks.PWM_Block) {
        return SC_Layout_Id::V3_PWM;
    }
    if (blocks.Anti_Stall_Block) {
        return SC_Layout_Id::V3_Anti_Stall;
    }
    if (blocks.Upgrade_Block) {
        return SC_Layout_Id::Upgrade;
    }
    return SC_Layout_Id::V3_Full;
}

// The upgrade request has no reply layout of its own, so a read under the upgrade selection
// expects the full image.
SC_Layout_Id SC_Read_Layout(const SC_Blocks& blocks, float firmware_version) {
    const SC_Layout_Id id = SC_Write_Layout(blocks, firmware_version);
    return id == SC_Layout_Id::Upgrade ? SC_Layout_Id::V3_Full : id;
}

// A trace for version 3 with the anti-stall selection: Read 0x40 becomes 0x50, with bit 0x40 set
// and low nibble 0, giving 20 bytes, or 28 with the diagnostics. Write 0x80 becomes 0x90, with bit
// 0x40 clear, giving 20 write bytes. Upgrade_Base with the upgrade bits is 0x9A and gives the
// Upgrade layout's 10 bytes.
int SC_Request_Length(int command, const SC_Blocks& blocks, float firmware_version,
                      bool show_ad_debug) {
    const int diagnostics = show_ad_debug ? 8 : 0;
    if (command == SC_Command::Header_Read) {
        return 8;
    }
    const int sent = command | SC_Block_Bits(blocks, firmware_version);
    // Write commands (0x80, 0x90) lack bit 0x40 and never get the diagnostics trailer.
    if ((sent & 0x40) == 0) {
        return SC_Layout_Of(SC_Write_Layout(blocks, firmware_version)).Write_Bytes;
    }
    // The sample read 0x7E takes a fixed 6 bytes; a low nibble other than 0xE or 0 falls through
    // to the diagnostics count alone.
    if ((sent & 0x0F) == 0x0E) {
        return 6;
    }
    if ((sent & 0x0F) == 0) {
        return SC_Layout_Of(SC_Read_Layout(blocks, firmware_version)).Read_Bytes + diagnostics;
    }
    return diagnostics;
}
