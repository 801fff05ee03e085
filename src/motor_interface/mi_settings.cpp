#include "motor_interface/mi_settings.h"

#include <array>

namespace {

using F = MI_Field;
using K = MI_Kind;
using M = Field_Mark;

// One row per field: id, name, control, kind, member, low, high, changed and
// invalid marks, in the setup file, its default text, factory value, option
// values, tooltip.
// clang-format off
constexpr std::array<MI_Setting, MI_Field_Count> Rows = {{
    {F::MRC, "MRC", "txtMRC", K::Number, &MI_Image::MRC, 1, 100, M::Blue, M::Red, true, "25", 25, {0, 0}, "Run Current: 1 to 100 percent"},
    {F::MHC, "MHC", "txtMHC", K::Number, &MI_Image::MHC, 0, 100, M::Blue, M::Red, true, "5", 5, {0, 0}, "Hold Current: 0 to 100 percent"},
    {F::MSEL, "MSEL", "cboMSEL", K::List, &MI_Image::MSEL, 1, 256, M::Blue, M::Red, true, "256", 256, {0, 0}, ""},
    {F::HLFFUL, "HLFFUL", "optHalfFull", K::Option, &MI_Image::HLFFUL, 0, 1, M::None, M::None, true, "0", 0, {1, 0}, ""},
    {F::HCDT, "HCDT", "txtHCDT", K::Number, &MI_Image::HCDT, 0, 65000, M::Dark_Blue, M::Red, true, "500", 500, {0, 0}, "Hold Current Delay Time: 0=Never Reduce, 2-65535 mSec"},
    {F::CW_CCW, "CW_CCW", "optCW_CCW", K::Option, &MI_Image::CW_CCW, 0, 1, M::None, M::None, true, "0", 1, {0, 1}, ""},
    {F::CLKTYP, "CLKTYP", "cboCLKTYP", K::Index, &MI_Image::CLKTYP, 0, 2, M::Blue, M::Red, false, "0", 0, {0, 0}, ""},
    {F::PWMMSK, "PWMMSK", "txtPWM_0", K::Hex, &MI_Image::PWMMSK, 0, 255, M::Blue, M::Dark_Red, false, "", 0, {0, 0}, ""},
    {F::PWMPER, "PWMPER", "txtPWM_1", K::Hex, &MI_Image::PWMPER, 0, 255, M::Blue, M::Dark_Red, false, "", 0, {0, 0}, ""},
    {F::PWMSFRQ, "PWMSFRQ", "txtPWM_2", K::Hex, &MI_Image::PWMSFRQ, 0, 255, M::Blue, M::Dark_Red, false, "", 0, {0, 0}, ""},
    {F::PWMCTL, "PWMCTL", "txtPWM_3", K::Hex, &MI_Image::PWMCTL, 0, 255, M::Blue, M::Dark_Red, false, "", 0, {0, 0}, ""},
    {F::User_ID, "User_ID", "mskUserID", K::Text, nullptr, 0, 0, M::Blue, M::Dark_Red, false, "", 0, {0, 0}, "First Char; AlphaNumeric, the rest can be any visible ASCII character."},
}};
// clang-format on

constexpr bool Rows_In_Id_Order() {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (MI_Index(Rows[i].Id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(Rows_In_Id_Order(), "one description row per field, in id order");

}  // namespace

const MI_Setting& MI_Setting_Of(MI_Field field) {
    return Rows[MI_Index(field)];
}
