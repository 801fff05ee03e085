#pragma once

#include <cstdint>
#include <span>

#include "speed_control/sc_image.h"

// The byte layouts of the Speed Control's requests and replies. Each layout is
// one table of fields; building a request, decoding a reply and simulating a
// reply all walk the same tables.

enum class SC_Field : std::uint8_t {
    User_ID_1,
    User_ID_2,
    User_ID_3,
    FullScale,
    Center,
    DB,
    Flags,
    ACCL,
    DECL,
    VI,
    VM,
    MRC,
    MHC,
    HCDT,
    MSEL,
    Input_Clk,
    Output_Clk,
    StepW,
    Ratio,
    SS_Debounce,
    EM_ME,
    Range,
    DCLT,
    Step,        // pre-3 step byte: MSEL (drive type 2) or half/full step (3, 4)
    Drive_Type,  // pre-3 reply only
    PWMMSK,
    PWMPER,
    PWMSFRQ,
    PWMCTL,
    Encoder_Lines,
    AS_Ratio,
    Trigger,
    Max_Step_Per,
    Max_Enc_Per,
    Reset_At_HCDT,
    Anti_Stall_Enable,
    Unlock_Code,  // seven decimal digits, one byte each
    Count
};
inline constexpr int SC_Field_Count = static_cast<int>(SC_Field::Count);

enum class SC_Order : std::uint8_t { High_First, Low_First };

// How a field's value travels.
enum class SC_Encoding : std::uint8_t {
    Whole,           // the whole number, split into bytes
    Minus_One,       // value - 1 (Range)
    Msel,            // 256 travels as 0
    Thousandths,     // value x 1000, whole
    Flag,            // written 1/0; read: nonzero is 1
    Step_Byte,       // written as built; read by the drive type
    Decimal_Digits,  // one decimal digit per byte, first digit first
};

struct SC_Row {
    int Pos;  // first byte (request byte, or reply byte for reply tables)
    int Width;
    SC_Order Order;
    SC_Encoding Encoding;
    SC_Field Field;
};

enum class SC_Layout_Id : std::uint8_t { Pre3, V3_Full, V3_PWM, V3_Anti_Stall, Upgrade };

struct SC_Layout {
    SC_Layout_Id Id;
    std::span<const SC_Row> Write_Rows;  // request byte positions
    int Write_Bytes;                     // data bytes of the write request
    int Checksum_Pos;                    // request byte of the checksum
    int Read_Bytes;                      // data bytes of a read (without diagnostics)
    // Reply rows: version-3 replies carry request byte k in reply byte k + 3;
    // the pre-3 reply has tables of its own (with and without the DCLT byte).
    int Reply_Offset;
    int Fault_Pos;  // reply byte of the fault code (0 = none)
};

const SC_Layout& SC_Layout_Of(SC_Layout_Id id);

// The pre-3 reply table, with or without the DCLT byte (the simulated reply
// always has it).
std::span<const SC_Row> SC_Pre3_Reply_Rows(bool dclt_present);

// The block bits the selections add to a command (0 below 3.0).
int SC_Block_Bits(const SC_Blocks& blocks, float firmware_version);
// The layout a write uses: generation, then PWM, anti-stall, upgrade.
SC_Layout_Id SC_Write_Layout(const SC_Blocks& blocks, float firmware_version);
// The layout a read's reply has: generation, then PWM, anti-stall, else the full image.
SC_Layout_Id SC_Read_Layout(const SC_Blocks& blocks, float firmware_version);

// The data byte count of a request, from the command byte as sent (header
// pseudo-command 0x7F included).
int SC_Request_Length(int command, const SC_Blocks& blocks, float firmware_version,
                      bool show_ad_debug);
