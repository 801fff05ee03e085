#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

#include "field_codec.h"

// What a Speed Control holds in its settings memory, in device units. The
// initial values are the factory settings of version-3 firmware.
struct SpeedControlSettings {
    std::uint32_t Range = 3;  // 1..8 (pre-3)
    std::uint32_t ACCL = 1000000;
    std::uint32_t DECL = 1000000;
    std::uint32_t VI = 1000;
    std::uint32_t VM = 768000;
    std::uint32_t MRC = 25;
    std::uint32_t MHC = 5;
    std::uint32_t FullScale = 1023;
    std::uint32_t Center = 0;
    std::uint32_t DB = 1;
    std::uint32_t Half_Full = 1;  // drive types 3 and 4: 1 half step, 0 full step
    std::uint32_t DCLT = 0;
    std::uint32_t MSEL = 256;  // 1..256
    std::uint32_t Flags = 0;
    std::uint32_t HCDT = 500;
    std::uint32_t Input_Clk = 0;
    std::uint32_t Output_Clk = 0;
    std::uint32_t StepW = 5;
    std::uint32_t Ratio_x1000 = 1000;  // the input step ratio as carried, 1.000 = 1000
    std::uint32_t SS_Debounce = 0;
    std::uint32_t EM_ME = 0;
    QByteArray User_ID = "KVL";  // three character codes as received
    std::uint32_t PWMMSK = 0x66;
    std::uint32_t PWMPER = 0x5A;
    std::uint32_t PWMSFRQ = 0xAA;
    std::uint32_t PWMCTL = 0x22;
    std::uint32_t Encoder_Lines = 512;
    std::uint32_t AS_Ratio = 25;
    std::uint32_t Trigger = 1;
    std::uint32_t Max_Step_Per = 1000;  // units of 50 ns
    std::uint32_t Max_Enc_Per = 1000;
    std::uint32_t Reset_At_HCDT = 0;
    std::uint32_t Anti_Stall_Enable = 1;
    std::uint32_t AS_EM_ME = 0;  // the EM_ME byte of the anti-stall block

    friend bool operator==(const SpeedControlSettings&, const SpeedControlSettings&) = default;
};

// One numeric field at its request byte position (byte 1 = first data byte).
struct SpeedControlField {
    const char* Name;
    std::uint32_t SpeedControlSettings::*Member;
    int Position;
    int Width;
    ByteOrder Order;
    FieldCodec Codec;
};

// Pre-3 write request bytes 1..16 and 17 (DCLT), 19 (flags); the step byte 18
// depends on the drive type. Reply byte k carries request byte k - 3 for 1..16.
std::span<const SpeedControlField> Pre3_Fields();
// Version-3 full image, request bytes 4..35 (the user ID is bytes 1..3).
std::span<const SpeedControlField> V3_Image_Fields();
std::span<const SpeedControlField> V3_Pwm_Fields();
std::span<const SpeedControlField> V3_Anti_Stall_Fields();

// Sets a field by name ("VI", "User_ID", ...); false for an unknown name.
bool Set_Speed_Control_Field(SpeedControlSettings& settings, const QString& name,
                             const QString& value);
