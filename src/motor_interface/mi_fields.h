#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

// The Motor Interface settings, in the order of their change bits: a field's
// bit in Changed_Mask and Invalid_Mask is 1 << its id (run current 1, ...,
// user ID 2048).
enum class MI_Field : std::uint8_t {
    MRC,     // run current, percent
    MHC,     // hold current, percent
    MSEL,    // microsteps per full step (M-class, L-class)
    HLFFUL,  // half or full step (H-class)
    HCDT,    // hold current delay time, ms
    CW_CCW,  // direction
    CLKTYP,  // input clock type
    PWMMSK,  // the four PWM registers
    PWMPER,
    PWMSFRQ,
    PWMCTL,
    User_ID,  // three characters
    Count
};

inline constexpr std::size_t MI_Field_Count = static_cast<std::size_t>(MI_Field::Count);
using MI_Field_Set = std::bitset<MI_Field_Count>;

inline constexpr std::size_t MI_Index(MI_Field field) {
    return static_cast<std::size_t>(field);
}
// The field's bit value in the masks.
inline constexpr std::uint32_t MI_Field_Bit(MI_Field field) {
    return std::uint32_t{1} << MI_Index(field);
}
inline MI_Field_Set MI_Fields(std::initializer_list<MI_Field> fields) {
    MI_Field_Set set;
    for (MI_Field field : fields) {
        set.set(MI_Index(field));
    }
    return set;
}

inline constexpr MI_Field MI_PWM_Fields[4] = {MI_Field::PWMMSK, MI_Field::PWMPER, MI_Field::PWMSFRQ,
                                              MI_Field::PWMCTL};
