/*
 * Tables that map each field of every device memory layout to a SpeedControlSettings member, its
 * request byte position, width, byte order and codec. The accessor functions hand these tables out
 * as spans so one reader or writer loop can serve each layout. Set_Speed_Control_Field uses the
 * same tables to set a member by its name, searching them in a fixed order.
 */
#include "speed_control_settings.h"

#include <QString>
#include <array>

namespace {

using S = SpeedControlSettings;
constexpr ByteOrder Big = ByteOrder::Big;
constexpr ByteOrder Little = ByteOrder::Little;
constexpr FieldCodec Plain = FieldCodec::Plain;

// Pre-3 layout, big-endian, at request positions 1..19. Position 18 is absent because the step
// byte depends on the drive type. Range is the only field here with a non-plain codec.
constexpr std::array Pre3{
    SpeedControlField{"ACCL", &S::ACCL, 1, 2, Big, Plain},
    SpeedControlField{"DB", &S::DB, 3, 1, Big, Plain},
    SpeedControlField{"Range", &S::Range, 4, 1, Big, FieldCodec::Minus_One},
    SpeedControlField{"VI", &S::VI, 5, 3, Big, Plain},
    SpeedControlField{"VM", &S::VM, 8, 3, Big, Plain},
    SpeedControlField{"FullScale", &S::FullScale, 11, 2, Big, Plain},
    SpeedControlField{"Center", &S::Center, 13, 2, Big, Plain},
    SpeedControlField{"MRC", &S::MRC, 15, 1, Big, Plain},
    SpeedControlField{"MHC", &S::MHC, 16, 1, Big, Plain},
    SpeedControlField{"DCLT", &S::DCLT, 17, 1, Big, Plain},
    SpeedControlField{"Flags", &S::Flags, 19, 1, Big, Plain},
};

// Version-3 image, little-endian, filling positions 4..35 without gaps (FullScale 4-5 through
// EM_ME 35). Bytes 1..3 hold User_ID, which is text and is set separately.
constexpr std::array V3_Image{
    SpeedControlField{"FullScale", &S::FullScale, 4, 2, Little, Plain},
    SpeedControlField{"Center", &S::Center, 6, 2, Little, Plain},
    SpeedControlField{"DB", &S::DB, 8, 1, Little, Plain},
    SpeedControlField{"Flags", &S::Flags, 9, 1, Little, Plain},
    SpeedControlField{"ACCL", &S::ACCL, 10, 4, Little, Plain},
    SpeedControlField{"DECL", &S::DECL, 14, 4, Little, Plain},
    SpeedControlField{"VI", &S::VI, 18, 3, Little, Plain},
    SpeedControlField{"VM", &S::VM, 21, 3, Little, Plain},
    SpeedControlField{"MRC", &S::MRC, 24, 1, Little, Plain},
    SpeedControlField{"MHC", &S::MHC, 25, 1, Little, Plain},
    SpeedControlField{"HCDT", &S::HCDT, 26, 2, Little, Plain},
    SpeedControlField{"MSEL", &S::MSEL, 28, 1, Little, FieldCodec::Msel},
    SpeedControlField{"Input_Clk", &S::Input_Clk, 29, 1, Little, Plain},
    SpeedControlField{"Output_Clk", &S::Output_Clk, 30, 1, Little, Plain},
    SpeedControlField{"StepW", &S::StepW, 31, 1, Little, Plain},
    SpeedControlField{"Ratio_x1000", &S::Ratio_x1000, 32, 2, Little, Plain},
    SpeedControlField{"SS_Debounce", &S::SS_Debounce, 34, 1, Little, Plain},
    SpeedControlField{"EM_ME", &S::EM_ME, 35, 1, Little, Plain},
};

// PWM block: four one-byte fields at positions 1..4.
constexpr std::array V3_Pwm{
    SpeedControlField{"PWMMSK", &S::PWMMSK, 1, 1, Little, Plain},
    SpeedControlField{"PWMPER", &S::PWMPER, 2, 1, Little, Plain},
    SpeedControlField{"PWMSFRQ", &S::PWMSFRQ, 3, 1, Little, Plain},
    SpeedControlField{"PWMCTL", &S::PWMCTL, 4, 1, Little, Plain},
};

// Anti-stall block: positions 1..15 without gaps; the two Flag-codec fields are single bytes.
constexpr std::array V3_Anti_Stall{
    SpeedControlField{"Encoder_Lines", &S::Encoder_Lines, 1, 2, Little, Plain},
    SpeedControlField{"AS_Ratio", &S::AS_Ratio, 3, 1, Little, Plain},
    SpeedControlField{"Trigger", &S::Trigger, 4, 1, Little, Plain},
    SpeedControlField{"Max_Step_Per", &S::Max_Step_Per, 5, 4, Little, Plain},
    SpeedControlField{"Max_Enc_Per", &S::Max_Enc_Per, 9, 4, Little, Plain},
    SpeedControlField{"Reset_At_HCDT", &S::Reset_At_HCDT, 13, 1, Little, FieldCodec::Flag},
    SpeedControlField{"Anti_Stall_Enable", &S::Anti_Stall_Enable, 14, 1, Little, FieldCodec::Flag},
    SpeedControlField{"AS_EM_ME", &S::AS_EM_ME, 15, 1, Little, Plain},
};

// Fields that only exist in one layout but can still be set by name.
constexpr std::array Other{
    SpeedControlField{"Half_Full", &S::Half_Full, 0, 1, Big, Plain},
};

}  // namespace

std::span<const SpeedControlField> Pre3_Fields() {
    return Pre3;
}
std::span<const SpeedControlField> V3_Image_Fields() {
    return V3_Image;
}
std::span<const SpeedControlField> V3_Pwm_Fields() {
    return V3_Pwm;
}
std::span<const SpeedControlField> V3_Anti_Stall_Fields() {
    return V3_Anti_Stall;
}

bool Set_Speed_Control_Field(SpeedControlSettings& settings, const QString& name,
                             const QString& value) {
    // User_ID is taken as text, not as a number. leftJustified with truncation forces exactly 3
    // bytes, so "AB" becomes "AB " and "ABCD" becomes "ABC".
    if (name == QLatin1String("User_ID")) {
        settings.User_ID = value.toLatin1().leftJustified(3, ' ', true);
        return true;
    }
    // The value is parsed before the name is looked up, so a bad number and an unknown name both
    // return false.
    const std::optional<std::uint32_t> parsed = Option_Number(value);
    if (!parsed) {
        return false;
    }
    const std::uint32_t number = *parsed;
    // The first name match wins. Names that appear in several tables, such as FullScale or VI,
    // point at the same member, so the search order does not change the result. The comparison is
    // case-sensitive. Half_Full can only be reached through Other.
    for (auto table : {Pre3_Fields(), V3_Image_Fields(), V3_Pwm_Fields(), V3_Anti_Stall_Fields(),
                       std::span<const SpeedControlField>(Other)}) {
        for (const SpeedControlField& field : table) {
            if (name == QLatin1String(field.Name)) {
                // The whole 32-bit number is stored as given; width and codec are applied only
                // when a layout is encoded.
                settings.*field.Member = number;
                return true;
            }
        }
    }
    return false;
}
