#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_layout.h"
#include "speed_control/sc_values.h"

struct ConnectedDevice;
struct SharedState;

// Request building and reply decoding for the Speed Control, walking the
// layout tables of sc_layout.h.

// Fills the request tx (grown when short) for command: cell 0 = the command
// with the active block bits; a read's data bytes are 255, a write's come
// from the entries with the checksum; returns the data byte count. The header
// pseudo-command 0x7F is replaced by 0x40 in command too, so the caller sends
// what is built. unlock_code (SPI_Hardware.Ini [Upgrade]) is only used by
// the upgrade request and never logged or shown.
int SC_Build_Request(const SharedState& state, const SC_Held& held, const SC_Blocks& blocks,
                     const SC_Entries& entries, int& command, const QString& unlock_code,
                     std::vector<int>& tx);

// What the first bytes of a reply say.
struct SC_Header {
    int Type_Code = 0;
    QString Version_Text;          // empty with simulated replies
    std::optional<float> Version;  // not with simulated replies, nor when forced
    bool DCLT_Present = false;
    std::optional<QString> User_ID;  // a version-3 full image's ID ("" for none)
};
// After a read: nothing when reply byte 1 is no type letter. Not for the
// analog sample read, whose bytes 2 and 3 carry the sample.
std::optional<SC_Header> SC_Parse_Header(std::span<const int> rx, const ConnectedDevice& state,
                                         const SC_Blocks& blocks);
// Takes a header into the records: type code, version text and number,
// DCLT_Present, User ID.
void SC_Apply_Header(const SC_Header& header, ConnectedDevice& state, SC_Held& held,
                     SC_Image& image);

// The analog sample of a sample read (0x7E): byte 2 x 256 + byte 3; empty
// when byte 2 is 128 or more (the sample is not valid).
std::optional<int> SC_Sample_Value(std::span<const int> rx);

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
    std::optional<int> Drive_Type;                   // a pre-3 reply's drive type
    std::optional<std::int64_t> Encoder_Lines_Read;  // an anti-stall reply's line count
};
// Decodes the reply rx by the active layout into the image; what the reply
// says beside the image comes back in the record (the caller keeps the drive
// type and the line count).
SC_Reply SC_Decode_Reply(std::span<const int> rx, const SharedState& state, const SC_Held& held,
                         const SC_Blocks& blocks, SC_Image& image);

// Keeps what a decoded reply says beside the image: a pre-3 reply's drive
// type, an anti-stall reply's line count.
void SC_Keep_Reply(const SC_Reply& reply, ConnectedDevice& state, SC_Held& held);

// After a good Set: the values just written into the image. Only the fields of
// the layout that was written are copied (a block write leaves the rest).
void SC_Store_Written(const ConnectedDevice& state, SC_Held& held, const SC_Blocks& blocks,
                      const SC_Entries& entries, SC_Image& image);
