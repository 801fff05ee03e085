#pragma once

#include <cstdint>
#include <span>

#include "protocol/byte_rows.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"

// The byte layouts of the Speed Control's requests and replies. Each layout is
// one table of rows (protocol/byte_rows.h); building a request, decoding a
// reply and simulating a reply all walk the same tables.

using SC_Row = protocol::Row<SC_Field>;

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
