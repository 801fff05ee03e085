#pragma once

// The Speed Control's records. Each setting is described once in
// sc_settings.h (field id, member, controls, limits, defaults, keys); the
// layouts of the device's requests and replies are tables in sc_layout.h.
//
//   SC_Image    the held settings: last read from, or written to, the device, or
//               loaded from a setup file. The application owns one; it outlives
//               the editor window and is what setup files save.
//   SC_Held     what the editor keeps beside the image (type code, DCLT byte
//               present, encoder ratio, line count of the last read). App-owned.
//   SC_Blocks   the View/Upgrade menu selections (PWM, anti-stall, upgrade).

#include <QString>
#include <array>
#include <cstdint>

#include "speed_control/sc_fields.h"

// The settings image of the Speed Control. Fields a layout does not carry keep
// their values; the defaults stand in the description rows.
struct SC_Image {
    // Every setting at its held default for firmware below 3.0.
    SC_Image();

    int Range{};  // speed range 1..8 (pre-3)
    std::int64_t ACCL{};
    std::int64_t DECL{};  // version 3
    std::int64_t VI{};
    std::int64_t VM{};
    int MRC{};
    int MHC{};
    std::int64_t FullScale{};  // A/D counts
    std::int64_t Center{};
    int DB{};
    int Half_Full{};      // 0 full step, nonzero half step (pre-3, drive types 3 and 4)
    int DCLT{};           // 0 "Decel", 1 "No Decel" (pre-3)
    int MSEL{};           // microsteps per full step; 256 travels as 0
    int Flags{};          // SC_Flag bits
    std::int64_t HCDT{};  // ms (version 3)
    int Input_Clk{};      // 0 "Step - Dir", 1 "Quadrature", 2 "Step Up/Dn"
    int Output_Clk{};
    int StepW{};      // units of 50 ns, 0 = square wave
    float Ratio{};    // input step ratio, travels as Ratio x 1000
    QString User_ID;  // empty = the device holds no ID
    int PWMMSK{};
    int PWMPER{};
    int PWMSFRQ{};
    int PWMCTL{};
    std::int64_t Encoder_Lines{};  // overwritten by the encoder box on every change
    int AS_Ratio{};
    int Trigger{};
    std::int64_t Max_Step_Per{};  // units of 50 ns
    std::int64_t Max_Enc_Per{};
    int Reset_At_HCDT{};
    int Anti_Stall_Enable{};
    // Settings no code reads by name are held by their field id (a row whose
    // member is By_Id): a new setting needs no member of its own.
    std::array<std::int64_t, SC_Field_Count> By_Field{};
};

// Bits of SC_Image::Flags.
namespace SC_Flag {
inline constexpr int Sources_PWM = 0x01;  // "A1 && PWM" (else "A1 && A2")
inline constexpr int Current_Input = 0x04;
inline constexpr int Four_To_20 = 0x08;  // with Current_Input: "4-20 mA", else "0-20 mA"
inline constexpr int Mtr1_CCW = 0x40;
inline constexpr int Mtr2_CCW = 0x80;
}  // namespace SC_Flag

// What the editor holds beside the image.
struct SC_Held {
    int SC_Type_Code = 0;        // 'U' 2, 'u' 4, 'S' 5, 's' 3; 0 before the first read
    int SC_Last_Type_Code = 0;   // type code of the previous successful connection
    bool DCLT_Present = false;   // the pre-3 reply carries the DCLT byte
    float Encoder_Ratio = 0.0f;  // encoder counts per microstep revolution
    // The encoder line count the device reported at the last anti-stall read
    // (or the last write of it): the encoder box is compared with this, since
    // the box overwrites SC_Image::Encoder_Lines on every change.
    std::int64_t Encoder_Lines_Read = 512;
};

// The View and Upgrade menu selections; tested in this order.
struct SC_Blocks {
    bool PWM_Block = false;         // bit 0x20
    bool Anti_Stall_Block = false;  // bit 0x10
    bool Upgrade_Block = false;     // bits 0x1A
};

// Command bytes.
namespace SC_Command {
inline constexpr int Read = 0x40;
inline constexpr int Header_Read = 0x7F;  // sent as 0x40 with 8 data bytes
inline constexpr int Sample_Read = 0x7E;
inline constexpr int Write = 0x80;
inline constexpr int Upgrade_Base = 0x90;  // with the upgrade selection: 0x9A
inline constexpr int PWM_Bit = 0x20;
inline constexpr int Anti_Stall_Bit = 0x10;
inline constexpr int Upgrade_Bits = 0x1A;
}  // namespace SC_Command

// The largest request: a version-3 full read with the diagnostics trailer.
inline constexpr int SC_Buffer_Last = 48;

// The firmware generation that switches to the version-3 layout.
inline bool SC_Is_V3(float firmware_version) {
    return firmware_version >= 3.0f;
}

// The type code of a reply's first byte; 0 when it is no Speed Control letter.
int SC_Type_Code_Of(int letter);

// The held defaults; ACCL, VM and VI depend on the firmware generation.
SC_Image SC_Default_Image(float firmware_version);
