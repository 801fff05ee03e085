#pragma once

// Speed Control logic without widgets.
//
// Records
//   SC_Image    the held settings: last read from, or written to, the device, or
//               loaded from a setup file. The application owns one; it outlives
//               the editor window and is what setup files save.
//   SC_Held     what the editor keeps beside the image (type code, DCLT byte
//               present, encoder ratio, line count of the last read). App-owned.
//   SC_Blocks   the View/Upgrade menu selections (PWM, anti-stall, upgrade).
//   SC_Entries  what the editor's controls hold (sc_entries.h); the window fills
//               it from its widgets and shows what the functions below return.
//   SC_Masks    Changed_Mask and Invalid_Mask of the open editor (sc_tracking.h).
//
// Transactions (sc_codec.h), all on SharedState::Tx_Buffer / Rx_Buffer:
//   SC_Build_Request      request bytes for a read (255s) or a write (from the
//                         entries, with checksum); returns the data byte count.
//   SC_Parse_Header       type letter, version, DCLT_Present and User ID of a reply.
//   SC_Decode_Reply       reply bytes of the active layout into SC_Image; returns
//                         the fault code, EM_ME box and diagnostics trailer.
//   SC_Store_Written      after a good Set: the written values into SC_Image.
//   SC_Sample_Value       the analog sample of a 0x7E read (empty: not valid).
//   SC_Simulate_Reply     (sc_simulate.h) fills Rx_Buffer as a device would answer.
//
// Display (sc_display.h): SC_Show_Decoded puts a decoded image into the entries
// in each field's unit; SC_Display_Settings_For says which pre-3 frames show;
// SC_PWM_Text writes a register; SC_Diagnostics_Text is the A/D caption.
//
// Encoder (sc_encoder.h): SC_Encoder_Ratio gives Encoder_Ratio and the ratio,
// label, trigger, EM_ME and tooltip it sets; SC_Encoder_Lines the line count.
//
// Units (sc_units.h): Analog_Text_To_Counts, Analog_Counts_To_Text,
// Period_Text_To_Counts, Period_Counts_To_Text, Round_Period_Text,
// SC_Show_Analog_Field (caption, text, tooltip of a unit change), the unit-label
// click rules Analog_Label_Click and Period_Label_Click.
//
// Change tracking (sc_tracking.h): SC_Track_Field decides the masks and the
// colour of one field's control; Update_Set_Button decides the Set button;
// SC_Clear_Changes lists the controls to turn black; SC_Bit_Of gives a
// control's field bit; SC_Bit_Old / SC_Bit_V3 name the bits.
//
// Defaults (sc_entries.h): SC_Load_Default_Entries, SC_Default_Image.

#include <QString>
#include <cstdint>

// The settings image of the Speed Control. Fields a layout does not carry keep
// their values.
struct SC_Image {
    int Range = 3;  // speed range 1..8 (pre-3)
    std::int64_t ACCL = 2000;
    std::int64_t DECL = 1000000;  // version 3
    std::int64_t VI = 400;
    std::int64_t VM = 20000;
    int MRC = 25;
    int MHC = 5;
    std::int64_t FullScale = 1023;  // A/D counts
    std::int64_t Center = 0;
    int DB = 1;
    int Half_Full = 1;        // 0 full step, nonzero half step (pre-3, drive types 3 and 4)
    int DCLT = 0;             // 0 "Decel", 1 "No Decel" (pre-3)
    int MSEL = 256;           // microsteps per full step; 256 travels as 0
    int Flags = 0;            // SC_Flag bits
    std::int64_t HCDT = 500;  // ms (version 3)
    int Input_Clk = 0;        // 0 "Step - Dir", 1 "Quadrature", 2 "Step Up/Dn"
    int Output_Clk = 0;
    int StepW = 5;                            // units of 50 ns, 0 = square wave
    float Ratio = 1.0f;                       // input step ratio, travels as Ratio x 1000
    int SS_Debounce = 0;                      // ms
    QString User_ID = QStringLiteral("KVL");  // empty = the device holds no ID
    int PWMMSK = 102;
    int PWMPER = 90;
    int PWMSFRQ = 170;
    int PWMCTL = 34;
    std::int64_t Encoder_Lines = 512;  // overwritten by the encoder box on every change
    int AS_Ratio = 25;
    int Trigger = 1;
    std::int64_t Max_Step_Per = 1000;  // units of 50 ns
    std::int64_t Max_Enc_Per = 1000;
    int Reset_At_HCDT = 0;
    int Anti_Stall_Enable = 1;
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
