#pragma once

#include <optional>
#include <span>

#include "motor_interface/mi_fields.h"
#include "motor_interface/mi_image.h"
#include "protocol/byte_rows.h"

// Where the Motor Interface's settings stand in its replies and write
// requests, by drive class, firmware version and view.
//
// A reply starts with the type letter (byte 1) and the firmware version
// (bytes 2 and 3). M-class drives from 2.0 and L-class drives from 3.0 carry
// the user ID in bytes 4..6 and every later field three bytes further on
// (the base offset b). A parameter block starts at its block base p: the user
// parameters at p = b, the default parameters at p = b + 4.

using MI_Row = protocol::Row<MI_Field>;

inline constexpr float MI_Version_2_0 = 2.0f;
inline constexpr float MI_Version_2_1 = 2.1f;
inline constexpr float MI_Version_3_0 = 3.0f;

// What the layouts depend on: the drive class and the firmware version.
struct MI_Drive {
    MI_Class Class = MI_Class::M;
    float Version = 0.0f;

    bool V3() const { return Version >= MI_Version_3_0; }
    // The M-class before 3.0: no delay time, no clock type, no PWM registers.
    bool Old_M() const { return Class == MI_Class::M && !V3(); }
    bool Has_PWM() const { return Class == MI_Class::L || (Class == MI_Class::M && V3()); }
};

// The checked view of the editor.
enum class MI_View : std::uint8_t { User, Defaults, Motor };
// The view the two flags name (the PWM view wins).
MI_View MI_View_Of(bool motor_view, bool defaults_view);

// The command bits a view adds.
inline constexpr int MI_Read_Command = 0x40;
inline constexpr int MI_Write_Command = 0x80;
inline constexpr int MI_Defaults_Bit = 0x10;
inline constexpr int MI_PWM_Bit = 0x20;

// The buffers hold the longest transaction: a full read with the extra bytes.
inline constexpr int MI_Buffer_Last = 23;

int MI_Base_Offset(const MI_Drive& drive);

// The rows of one parameter block, positions counted from the block base.
std::span<const MI_Row> MI_Block_Rows(const MI_Drive& drive);
// The fields a drive's parameter block carries: what its settings frame
// shows, what a setup file can load into it and what spictl compares.
MI_Field_Set MI_Drive_Fields(const MI_Drive& drive);
// The PWM registers of a PWM reply, bytes 4..7.
std::span<const MI_Row> MI_PWM_Reply_Rows();

// What a full read's reply holds in a view.
struct MI_Reply_Layout {
    enum class Kind : std::uint8_t {
        PWM,            // the PWM registers in bytes 4..7
        Block,          // a parameter block at Block_Base
        Fixed_Defaults  // no default block in the reply: the fixed defaults show
    };
    Kind What = Kind::Block;
    int Block_Base = 0;
    // The run and hold currents are taken (not in the PWM view, where an
    // M-class drive before 3.0 answers with its user block).
    bool Takes_Currents = true;
    std::optional<int> Fault_Pos;
};
MI_Reply_Layout MI_Reply_Layout_Of(const MI_Drive& drive, MI_View view);

// Data bytes of a read: 8 for the header read; 15 for the full read (9 for an
// H-class drive at exactly 2.0), 8 more with the extra bytes (-d).
int MI_Read_Length(const MI_Drive& drive, bool full, bool extra_bytes);

// One write request: the user ID first when included, then the rows (field
// numbers 1..), the checksum at its field number, 255 up to Field_Count.
struct MI_Write_Layout {
    std::span<const MI_Row> Rows;
    int Checksum_Field = 0;
    int Field_Count = 8;
    bool User_ID = false;
};
// The layout of a write whose command byte as sent is command.
MI_Write_Layout MI_Write_Layout_Of(const MI_Drive& drive, MI_View view, int command);
// The fields that write carries.
MI_Field_Set MI_Written_Fields(const MI_Write_Layout& layout);
