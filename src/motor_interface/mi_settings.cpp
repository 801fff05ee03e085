/*
 * Defines one description table for every Motor Interface field, indexed by field id. Each row
 * gives the field's kind, block, image member, limits, marks, setup order and default, factory
 * value and screen spot. A compile-time check keeps row i describing field i, which is what lets
 * MI_Setting_Of index the table directly. The setup field list is sorted once on first use and
 * reused after that. Block sets are rebuilt by a full scan on every call.
 */
#include "motor_interface/mi_settings.h"

#include <algorithm>
#include <array>

namespace {

using F = MI_Field;
using K = MI_Kind;
using P = MI_Pane;
using M = Field_Mark;
using B = MI_Block;

// One row per field, in id order.
// clang-format off
constexpr std::array<MI_Setting, MI_Field_Count> Rows = {{
    {.Id = F::MRC, .Name = "MRC", .Control = "txtMRC", .Kind = K::Number, .Block = B::User,
     .Member = &MI_Image::MRC, .Low = 1, .High = 100, .Changed_Mark = M::Blue, .Invalid_Mark = M::Red,
     .Setup_Order = 1, .Setup_Default = "25", .Factory = 25,
     .Tooltip = "Run Current: 1 to 100 percent",
     .Enter_Next = F::MHC,
     .Spot = {.Pane = P::Settings, .Caption = "MRC:", .Unit = "%", .Caption_Name = "lblMotor_Interface_1", .Unit_Name = "lblMotorInterface_3"}},
    {.Id = F::MHC, .Name = "MHC", .Control = "txtMHC", .Kind = K::Number, .Block = B::User,
     .Member = &MI_Image::MHC, .Low = 0, .High = 100, .Changed_Mark = M::Blue, .Invalid_Mark = M::Red,
     .Setup_Order = 2, .Setup_Default = "5", .Factory = 5,
     .Tooltip = "Hold Current: 0 to 100 percent",
     .Enter_Next = F::MRC,
     .Spot = {.Pane = P::Settings, .Line = 1, .Caption = "MHC:", .Unit = "%", .Caption_Name = "lblMotor_Interface_2", .Unit_Name = "lblMotorInterface_4"}},
    {.Id = F::MSEL, .Name = "MSEL", .Control = "cboMSEL", .Kind = K::List, .Block = B::User,
     .Member = &MI_Image::MSEL, .Low = 1, .High = 256, .Changed_Mark = M::Blue, .Invalid_Mark = M::Red,
     .Setup_Order = 3, .Setup_Default = "256", .Factory = 256,
     .Enter_Next = F::MRC},
    {.Id = F::HLFFUL, .Name = "HLFFUL", .Control = "optHalfFull", .Kind = K::Option, .Block = B::User,
     .Member = &MI_Image::HLFFUL, .Low = 0, .High = 1,
     .Setup_Order = 4, .Setup_Default = "0", .Factory = 0, .Option_Values = {1, 0}},
    {.Id = F::HCDT, .Name = "HCDT", .Control = "txtHCDT", .Kind = K::Number, .Block = B::User,
     .Member = &MI_Image::HCDT, .Low = 0, .High = 65000, .Changed_Mark = M::Dark_Blue, .Invalid_Mark = M::Red,
     .Setup_Order = 5, .Setup_Default = "500", .Factory = 500,
     .Tooltip = "Hold Current Delay Time: 0=Never Reduce, 2-65535 mSec",
     .Enter_Next = F::MRC,
     .Spot = {.Pane = P::Settings, .Column = 1, .Line = 1, .Caption = "HCDT:", .Unit = "mS", .Caption_Name = "lblMotor_Interface_3", .Unit_Name = "lblMotorInterface_0"}},
    {.Id = F::CW_CCW, .Name = "CW_CCW", .Control = "optCW_CCW", .Kind = K::Option, .Block = B::User,
     .Member = &MI_Image::CW_CCW, .Low = 0, .High = 1,
     .Setup_Order = 6, .Setup_Default = "0", .Factory = 1, .Option_Values = {0, 1}},
    {.Id = F::CLKTYP, .Name = "CLKTYP", .Control = "cboCLKTYP", .Kind = K::Index, .Block = B::User,
     .Member = &MI_Image::CLKTYP, .Low = 0, .High = 2, .Changed_Mark = M::Blue, .Invalid_Mark = M::Red,
     .Setup_Default = "0", .Factory = 0},
    {.Id = F::PWMMSK, .Name = "PWMMSK", .Control = "txtPWM_0", .Kind = K::Hex, .Block = B::PWM,
     .Member = &MI_Image::PWMMSK, .Low = 0, .High = 255, .Changed_Mark = M::Blue, .Invalid_Mark = M::Dark_Red,
     .Enter_Next = F::PWMPER,
     .Spot = {.Pane = P::PWM, .Caption = "PWMMSK:", .Caption_Name = "lblPWM_0"}},
    {.Id = F::PWMPER, .Name = "PWMPER", .Control = "txtPWM_1", .Kind = K::Hex, .Block = B::PWM,
     .Member = &MI_Image::PWMPER, .Low = 0, .High = 255, .Changed_Mark = M::Blue, .Invalid_Mark = M::Dark_Red,
     .Enter_Next = F::PWMSFRQ,
     .Spot = {.Pane = P::PWM, .Line = 1, .Caption = "PWMPER:", .Caption_Name = "lblPWM_1"}},
    {.Id = F::PWMSFRQ, .Name = "PWMSFRQ", .Control = "txtPWM_2", .Kind = K::Hex, .Block = B::PWM,
     .Member = &MI_Image::PWMSFRQ, .Low = 0, .High = 255, .Changed_Mark = M::Blue, .Invalid_Mark = M::Dark_Red,
     .Enter_Next = F::PWMCTL,
     .Spot = {.Pane = P::PWM, .Column = 1, .Caption = "PWMSFRQ:", .Caption_Name = "lblPWM_2"}},
    {.Id = F::PWMCTL, .Name = "PWMCTL", .Control = "txtPWM_3", .Kind = K::Hex, .Block = B::PWM,
     .Member = &MI_Image::PWMCTL, .Low = 0, .High = 255, .Changed_Mark = M::Blue, .Invalid_Mark = M::Dark_Red,
     .Enter_Next = F::PWMMSK,
     .Spot = {.Pane = P::PWM, .Column = 1, .Line = 1, .Caption = "PWMCTL:", .Caption_Name = "lblPWM_3"}},
    {.Id = F::User_ID, .Name = "User_ID", .Control = "mskUserID", .Kind = K::Text, .Block = B::Identity,
     .Changed_Mark = M::Blue, .Invalid_Mark = M::Dark_Red,
     .Tooltip = "First Char; AlphaNumeric, the rest can be any visible ASCII character."},
}};
// clang-format on

constexpr bool Rows_In_Id_Order() {
    // Runs at compile time; a row placed out of order, such as PWMPER before PWMMSK, makes the
    // static_assert below fail the build.
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (MI_Index(Rows[i].Id) != i) {
            return false;
        }
    }
    return true;
}
// MI_Setting_Of relies on this order, since it picks a row purely by position.
static_assert(Rows_In_Id_Order(), "one description row per field, in id order");

}  // namespace

// operator[] on std::array does no bounds check, so the field's index must be below
// MI_Field_Count.
const MI_Setting& MI_Setting_Of(MI_Field field) {
    return Rows[MI_Index(field)];
}

const std::vector<MI_Field>& MI_Setup_Fields() {
    // A function-local static is initialised once, even when first reached from several threads,
    // and the same vector is returned afterwards.
    static const std::vector<MI_Field> fields = [] {
        std::vector<const MI_Setting*> kept;
        for (const MI_Setting& row : Rows) {
            // Only rows with a positive Setup_Order are kept; CLKTYP, the PWM registers and the
            // user ID name none in the table.
            if (row.Setup_Order > 0) {
                kept.push_back(&row);
            }
        }
        // For this table the result is MRC, MHC, MSEL, HLFFUL, HCDT, CW_CCW, following orders
        // 1..6. std::sort is not stable, so two rows sharing an order would come out in no fixed
        // order.
        std::sort(kept.begin(), kept.end(), [](const MI_Setting* a, const MI_Setting* b) {
            return a->Setup_Order < b->Setup_Order;
        });
        std::vector<MI_Field> order;
        for (const MI_Setting* row : kept) {
            order.push_back(row->Id);
        }
        return order;
    }();
    return fields;
}

// Sets the bit of each row whose Block matches: MI_Block::PWM gives the four PWM registers, and
// MI_Block::Identity gives only the user ID.
MI_Field_Set MI_Block_Fields(MI_Block block) {
    MI_Field_Set fields;
    for (const MI_Setting& row : Rows) {
        if (row.Block == block) {
            fields.set(MI_Index(row.Id));
        }
    }
    return fields;
}
