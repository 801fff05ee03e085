/*
 * Describes where each setting sits in Motor Interface replies and write requests. Parameter-block
 * and PWM tables map byte positions, widths, order and encoding to fields, and write tables do the
 * same by field number. Functions choose among them by class, firmware version and view.
 * MI_Base_Offset shifts a block past the user ID; MI_Reply_Layout_Of adds the block base and fault
 * position; MI_Write_Layout_Of picks the write rows, field count and checksum field. The read
 * length and written-field set follow from these.
 */
#include "motor_interface/mi_layout.h"

#include <array>

namespace {

using F = MI_Field;
using protocol::Encoding;
using protocol::Order;
// Every row here is high byte first, which matters only for the two-byte delay time.
constexpr Order Hi = Order::High_First;

// Parameter blocks, from the block base.
constexpr std::array<MI_Row, 6> Full_Block = {{
    {4, 1, Hi, Encoding::Whole, F::MRC},
    {5, 1, Hi, Encoding::Whole, F::MHC},
    {6, 1, Hi, Encoding::Zero_Is_256, F::MSEL},
    {7, 1, Hi, Encoding::Raw, F::CW_CCW},
    {8, 2, Hi, Encoding::Whole, F::HCDT},
    {10, 1, Hi, Encoding::Whole, F::CLKTYP},
}};
// The same first four rows as the full block, without the delay time and clock type.
constexpr std::array<MI_Row, 4> Old_M_Block = {{
    {4, 1, Hi, Encoding::Whole, F::MRC},
    {5, 1, Hi, Encoding::Whole, F::MHC},
    {6, 1, Hi, Encoding::Zero_Is_256, F::MSEL},
    {7, 1, Hi, Encoding::Raw, F::CW_CCW},
}};
// Step mode takes the microsteps' byte, so the delay time moves to 7 and 8 and the direction to 9.
constexpr std::array<MI_Row, 5> H_Block = {{
    {4, 1, Hi, Encoding::Whole, F::MRC},
    {5, 1, Hi, Encoding::Whole, F::MHC},
    {6, 1, Hi, Encoding::Raw, F::HLFFUL},
    {7, 2, Hi, Encoding::Whole, F::HCDT},
    {9, 1, Hi, Encoding::Raw, F::CW_CCW},
}};
constexpr std::array<MI_Row, 4> PWM_Reply = {{
    {4, 1, Hi, Encoding::Whole, F::PWMMSK},
    {5, 1, Hi, Encoding::Whole, F::PWMPER},
    {6, 1, Hi, Encoding::Whole, F::PWMSFRQ},
    {7, 1, Hi, Encoding::Whole, F::PWMCTL},
}};

// Write layouts, by field number (1 = the first byte after the user ID).
constexpr std::array<MI_Row, 4> Old_M_Write = {{
    {1, 1, Hi, Encoding::Whole, F::MRC},
    {2, 1, Hi, Encoding::Whole, F::MHC},
    {3, 1, Hi, Encoding::Zero_Is_256, F::MSEL},
    {4, 1, Hi, Encoding::Flag, F::CW_CCW},
}};
// The write counterpart of PWM_Reply; its checksum field is 5.
constexpr std::array<MI_Row, 4> PWM_Write = {{
    {1, 1, Hi, Encoding::Whole, F::PWMMSK},
    {2, 1, Hi, Encoding::Whole, F::PWMPER},
    {3, 1, Hi, Encoding::Whole, F::PWMSFRQ},
    {4, 1, Hi, Encoding::Whole, F::PWMCTL},
}};
// Direction is written with the Flag encoding but read as Raw; the delay time fills fields 5 and
// 6, so the checksum is field 8.
constexpr std::array<MI_Row, 6> Full_Write = {{
    {1, 1, Hi, Encoding::Whole, F::MRC},
    {2, 1, Hi, Encoding::Whole, F::MHC},
    {3, 1, Hi, Encoding::Zero_Is_256, F::MSEL},
    {4, 1, Hi, Encoding::Flag, F::CW_CCW},
    {5, 2, Hi, Encoding::Whole, F::HCDT},
    {7, 1, Hi, Encoding::Whole, F::CLKTYP},
}};
// Written with the Flag encoding, like the direction; the checksum is field 7.
constexpr std::array<MI_Row, 5> H_Write = {{
    {1, 1, Hi, Encoding::Whole, F::MRC},
    {2, 1, Hi, Encoding::Whole, F::MHC},
    {3, 1, Hi, Encoding::Flag, F::HLFFUL},
    {4, 2, Hi, Encoding::Whole, F::HCDT},
    {6, 1, Hi, Encoding::Flag, F::CW_CCW},
}};

std::optional<int> User_Fault_Pos(const MI_Drive& drive) {
    switch (drive.Class) {
        // The M-class and L-class cases always return, so only H-class drives reach the version
        // check below.
        case MI_Class::M:
            if (drive.V3()) {
                return 14;
            }
            if (drive.Version >= MI_Version_2_0) {
                return 15;
            }
            return std::nullopt;
        case MI_Class::L:
            return drive.V3() ? 14 : 11;
        case MI_Class::H:
            break;
    }
    if (drive.Version >= MI_Version_2_1) {
        return 10;
    }
    return std::nullopt;
}

}  // namespace

// The Motor view wins when both flags are set.
MI_View MI_View_Of(bool motor_view, bool defaults_view) {
    if (motor_view) {
        return MI_View::Motor;
    }
    return defaults_view ? MI_View::Defaults : MI_View::User;
}

int MI_Base_Offset(const MI_Drive& drive) {
    // A user ID ahead of the block shifts it by three bytes: M-class from 2.0, L-class from 3.0.
    const bool with_id = (drive.Class == MI_Class::M && drive.Version >= MI_Version_2_0) ||
                         (drive.Class == MI_Class::L && drive.V3());
    return with_id ? 3 : 0;
}

std::span<const MI_Row> MI_Block_Rows(const MI_Drive& drive) {
    if (drive.Class == MI_Class::H) {
        return H_Block;
    }
    if (drive.Old_M()) {
        return Old_M_Block;
    }
    return Full_Block;
}

MI_Field_Set MI_Drive_Fields(const MI_Drive& drive) {
    MI_Field_Set fields;
    for (const MI_Row& row : MI_Block_Rows(drive)) {
        fields.set(MI_Index(row.Id));
    }
    return fields;
}

std::span<const MI_Row> MI_PWM_Reply_Rows() {
    return PWM_Reply;
}

MI_Reply_Layout MI_Reply_Layout_Of(const MI_Drive& drive, MI_View view) {
    MI_Reply_Layout layout;
    // A Motor view read takes no currents.
    layout.Takes_Currents = view != MI_View::Motor;
    const int b = MI_Base_Offset(drive);
    // An H-class reply is read the same in every view.
    if (drive.Class == MI_Class::H) {
        layout.Block_Base = 0;
        layout.Fault_Pos = User_Fault_Pos(drive);
        return layout;
    }
    // The Motor view shows the PWM layout only on a drive with PWM; otherwise it falls through to
    // the user block.
    if (view == MI_View::Motor && drive.Has_PWM()) {
        layout.What = MI_Reply_Layout::Kind::PWM;
        if (drive.V3()) {
            layout.Fault_Pos = 8;
        }
        return layout;
    }
    if (view == MI_View::Defaults) {
        // An L-class reply before 3.0 holds its user block and its fault
        // where a default block would stand: the drive's defaults are the
        // fixed L-class values.
        if (drive.Class == MI_Class::L && !drive.V3()) {
            layout.What = MI_Reply_Layout::Kind::Fixed_Defaults;
            return layout;
        }
        // The default block follows the user block; for example on an M-class 2.5 drive the base
        // is 3 + 4 = 7, so MRC is at 11.
        layout.Block_Base = b + 4;
        if (drive.Version >= MI_Version_2_0) {
            layout.Fault_Pos = 15;
        }
        return layout;
    }
    layout.Block_Base = b;
    layout.Fault_Pos = User_Fault_Pos(drive);
    return layout;
}

int MI_Read_Length(const MI_Drive& drive, bool full, bool extra_bytes) {
    if (!full) {
        return 8;
    }
    // Only an H-class 2.0 drive has a shorter full read. For example, a full M-class read with
    // extra bytes is 15 + 8 = 23.
    int n = drive.Class == MI_Class::H && drive.Version == MI_Version_2_0 ? 9 : 15;
    if (extra_bytes) {
        n += 8;
    }
    return n;
}

MI_Write_Layout MI_Write_Layout_Of(const MI_Drive& drive, MI_View view, int command) {
    MI_Write_Layout layout;
    layout.Field_Count = drive.Class == MI_Class::L ? 10 : 8;
    // The user ID is written in a non-PWM command from 3.0, or in the Default Parameters view at
    // any version.
    layout.User_ID = ((command & MI_PWM_Bit) == 0 && drive.V3()) || view == MI_View::Defaults;
    // Old M-class drives are checked first, so they use their own rows even in the Motor view.
    if (drive.Old_M()) {
        layout.Rows = Old_M_Write;
        layout.Checksum_Field = 5;
    } else if (view == MI_View::Motor) {
        layout.Rows = PWM_Write;
        layout.Checksum_Field = 5;
    } else if (drive.Class == MI_Class::H) {
        layout.Rows = H_Write;
        layout.Checksum_Field = 7;
    } else {
        layout.Rows = Full_Write;
        layout.Checksum_Field = 8;
    }
    return layout;
}

MI_Field_Set MI_Written_Fields(const MI_Write_Layout& layout) {
    MI_Field_Set fields;
    for (const MI_Row& row : layout.Rows) {
        // Rows at position 0 are left out of the written set.
        if (row.Pos != 0) {
            fields.set(MI_Index(row.Id));
        }
    }
    if (layout.User_ID) {
        fields.set(MI_Index(MI_Field::User_ID));
    }
    return fields;
}
