#pragma once

#include <cstdint>

// The mark an editor gives a setting's control, shown as the colour of its
// text: black unchanged, blue changed (dark blue in the boxes an editor marks
// apart, the Motor Interface's delay time), red invalid, dark red invalid in the
// boxes an editor marks apart (the Speed Control's PWM and User ID boxes).
// None leaves the control as it is.
enum class Field_Mark : std::uint8_t { None, Black, Blue, Dark_Blue, Red, Dark_Red };
