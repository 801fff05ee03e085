/*
 * Turns a full read's reply into field values and takes them into the held image. MI_Decode_Reply
 * gets the reply layout for the drive and view, then reads the values and field set from its rows.
 * If the reply carries no default block, it copies them from the given defaults record instead.
 * MI_Take_Decoded copies only the carried fields into the image. MI_Take_Read separately takes the
 * user ID and, after a 2.x full read, refreshes the defaults record that a later fixed-defaults
 * decode shows.
 */
#include "motor_interface/mi_reply.h"

#include "motor_interface/mi_settings.h"

using protocol::Cell;

namespace {

// Marks every field the rows name, so fixed defaults count as carried for the whole block.
MI_Field_Set Fields_Of(std::span<const MI_Row> rows) {
    MI_Field_Set fields;
    for (const MI_Row& row : rows) {
        fields.set(MI_Index(row.Id));
    }
    return fields;
}

}  // namespace

MI_Defaults MI_L_Class_Defaults() {
    MI_Defaults defaults;
    defaults.MRC = 25;
    defaults.MHC = 5;
    defaults.MSEL = 0;
    defaults.CW_CCW = 0;
    defaults.HCDT = 500;
    defaults.HLFFUL = 0;
    defaults.CLKTYP = 0;
    defaults.User_ID = MI_Factory_User_ID;
    return defaults;
}

MI_Decoded MI_Decode_Reply(std::span<const int> rx, const MI_Drive& drive, MI_View view,
                           const MI_Defaults& defaults) {
    MI_Decoded decoded;
    decoded.Layout = MI_Reply_Layout_Of(drive, view);
    const MI_Reply_Layout& layout = decoded.Layout;

    std::span<const MI_Row> rows = MI_Block_Rows(drive);
    switch (layout.What) {
        case MI_Reply_Layout::Kind::PWM:
            rows = MI_PWM_Reply_Rows();
            break;
        case MI_Reply_Layout::Kind::Fixed_Defaults:
            decoded.Values = defaults;
            // A stored MSEL default of 0 shows as 256, the top of the MSEL row's 1..256 range.
            decoded.Values.MSEL = defaults.MSEL == 0 ? 256 : defaults.MSEL;
            decoded.Fields = Fields_Of(rows);
            break;
        case MI_Reply_Layout::Kind::Block:
            break;
    }
    if (layout.What != MI_Reply_Layout::Kind::Fixed_Defaults) {
        // PWM rows count from the start of the reply, because bytes 4..7 are their own positions;
        // block rows count from the block base.
        const int base = layout.What == MI_Reply_Layout::Kind::PWM ? 0 : layout.Block_Base;
        protocol::Get_Rows(rx, rows, base, [&decoded](const MI_Row& row, double value) {
            MI_Put_Held(decoded.Values, row.Id, static_cast<int>(value));
            decoded.Fields.set(MI_Index(row.Id));
        });
    }
    // In the PWM view an old M-class drive answers with its user block, so the currents are
    // decoded but dropped from the carried set.
    if (!layout.Takes_Currents) {
        decoded.Fields.reset(MI_Index(MI_Field::MRC));
        decoded.Fields.reset(MI_Index(MI_Field::MHC));
    }
    if (layout.Fault_Pos) {
        decoded.Fault_Code = Cell(rx, *layout.Fault_Pos);
    }
    return decoded;
}

void MI_Take_Decoded(MI_Image& image, const MI_Decoded& decoded) {
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        if (decoded.Fields.test(i)) {
            MI_Put_Held(image, field, MI_Held_Value(decoded.Values, field));
        }
    }
}

void MI_Take_Read(std::span<const int> rx, const MI_Drive& drive, bool full, MI_View view,
                  MI_Image& image, MI_Defaults& defaults) {
    // Drives before 2.0 and H-class drives give neither a user ID nor defaults here.
    if (drive.Version < MI_Version_2_0 || drive.Class == MI_Class::H) {
        return;
    }
    if ((drive.Class == MI_Class::M || drive.V3()) && view != MI_View::Motor) {
        QString id;
        for (int pos = 4; pos <= 6; ++pos) {
            id += QChar(static_cast<char16_t>(Cell(rx, pos)));
        }
        image.User_ID = id == QStringLiteral("   ") ? QString() : id;
    }
    // Header reads and 3.0+ drives stop here; only a 2.x full read refreshes the defaults.
    if (!full || drive.V3()) {
        return;
    }
    if (drive.Class == MI_Class::L) {
        defaults = MI_L_Class_Defaults();
        return;
    }
    // HLFFUL has no byte in the reply, so its previous default survives the reset.
    const int hlfful = defaults.HLFFUL;
    defaults = MI_Defaults{};
    // Bytes 11..14 give run current, hold current, microsteps and direction; delay time and clock
    // type get fixed values.
    defaults.MRC = Cell(rx, 11);
    defaults.MHC = Cell(rx, 12);
    defaults.MSEL = Cell(rx, 13);
    defaults.CW_CCW = Cell(rx, 14);
    defaults.HCDT = 500;
    defaults.CLKTYP = 0;
    defaults.HLFFUL = hlfful;
}
