#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_layout.h"
#include "speed_control/sc_values.h"

struct SharedState;

// Request building and reply decoding for the Speed Control, walking the
// layout tables of sc_layout.h.

// The unlock code of the upgrade request (SPI_Hardware.Ini, else the factory
// code). Never logged or shown.
QString SC_Unlock_Code(const SharedState& state);

// Fills Tx_Buffer for command: cell 0 = the command with the active block
// bits; a read's data bytes are 255, a write's come from the entries with the
// checksum; returns the data byte count. The header pseudo-command 0x7F is
// replaced by 0x40 in command too, so the caller sends what is built.
int SC_Build_Request(SharedState& state, const SC_Held& held, const SC_Blocks& blocks,
                     const SC_Entries& entries, int& command);

// After a read: false when reply byte 1 is no type letter. Otherwise sets the
// type code, the version text and number (not with simulated replies; the
// number not when forced), DCLT_Present and, for a version-3 full image, the
// User ID. Not for the analog sample read, whose bytes 2 and 3 carry the sample.
bool SC_Parse_Header(SharedState& state, SC_Held& held, const SC_Blocks& blocks, SC_Image& image);

// The analog sample of a sample read (0x7E): byte 2 x 256 + byte 3; empty
// when byte 2 is 128 or more (the sample is not valid).
std::optional<int> SC_Sample_Value(const std::vector<int>& rx);

// The version text and number of the reply's version bytes (0x31 0x05 give
// "3.1.05" and 3.1).
QString SC_Version_Text(int byte2, int byte3);
float SC_Version_Number(int byte2);
// Whether a pre-3 reply of this firmware carries the DCLT byte.
bool SC_DCLT_Present(float firmware_version, int byte3);

// The A/D diagnostics trailer of a reply read with the diagnostics switch.
struct SC_Diagnostics {
    int AD = 0;
    int Vel_Ptr = 0;
    std::optional<int> Velocity;  // empty when the device has none
};
// The caption of lblAD_RawCts: "AD, pointer, velocity" or "AD, pointer, *".
QString SC_Diagnostics_Text(const SC_Diagnostics& diagnostics);

// What a reply carries beside the image.
struct SC_Reply {
    SC_Layout_Id Layout = SC_Layout_Id::V3_Full;
    int Fault_Code = 0;
    bool EM_ME = false;  // the anti-stall block's EM_ME box
    std::optional<SC_Diagnostics> Diagnostics;
};
// Decodes the reply in Rx_Buffer by the active layout into the image (a pre-3
// reply also sets SC_Drive_Type; an anti-stall reply Encoder_Lines_Read).
SC_Reply SC_Decode_Reply(SharedState& state, SC_Held& held, const SC_Blocks& blocks,
                         SC_Image& image);

// After a good Set: the values just written into the image. Only the fields of
// the layout that was written are copied (a block write leaves the rest).
void SC_Store_Written(const SharedState& state, SC_Held& held, const SC_Blocks& blocks,
                      const SC_Entries& entries, SC_Image& image);
