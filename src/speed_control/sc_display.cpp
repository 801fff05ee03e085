/*
 * Turns a decoded reply into the editor's entries, and picks which frames the pre-3 window shows
 * from the firmware version and type letter. SC_Show_Decoded walks the rows of the layout just
 * read and passes each held value through SC_Show_Held; SC_Display_Settings_For is a plain
 * decision ladder over the version.
 */
#include "speed_control/sc_display.h"

#include "speed_control/sc_values.h"

void SC_Show_Decoded(const SC_Image& image, const SC_Reply& reply, const SC_Held& held,
                     int drive_type, SC_Entries& entries) {
    const bool v3 = reply.Layout != SC_Layout_Id::Pre3;
    // Version-3 replies use their layout's write rows; pre-3 replies use a row set that depends on
    // whether DCLT is present in the held record.
    const std::span<const SC_Row> rows =
        v3 ? SC_Layout_Of(reply.Layout).Write_Rows : SC_Pre3_Reply_Rows(held.DCLT_Present);
    for (const SC_Row& row : rows) {
        // Rows at position 0 carry no byte in this layout and are skipped.
        if (row.Pos == 0) {
            continue;
        }
        switch (row.Id) {
            // The flags byte is shown as its four option groups, in the active layout.
            case SC_Field::Flags:
                for (SC_Field option : {SC_Field::Sources, SC_Field::Input_Mode, SC_Field::Mtr1_Dir,
                                        SC_Field::Mtr2_Dir}) {
                    SC_Show_Held(entries, option, v3, image);
                }
                break;
            case SC_Field::Step:
                // Which step control is shown depends on the drive type, and other types show
                // neither; MSEL and Half_Full go into the pre-3 entries even for a version-3
                // reply.
                if (drive_type == 2) {
                    SC_Show_Held(entries, SC_Field::MSEL, false, image);
                } else if (drive_type == 3 || drive_type == 4) {
                    SC_Show_Held(entries, SC_Field::Half_Full, false, image);
                }
                break;
            case SC_Field::EM_ME:
                // The box shows what the anti-stall reply says; the full
                // image's EM_ME byte is not shown.
                if (reply.Layout == SC_Layout_Id::V3_Anti_Stall) {
                    entries.Index(SC_Field::EM_ME, true) = reply.EM_ME ? 1 : 0;
                }
                break;
            // These rows are not shown from the loop; User_ID is filled below, for version 3 only.
            case SC_Field::Drive_Type:
            case SC_Field::Unlock_Code:
            case SC_Field::User_ID:
                break;
            default:
                SC_Show_Held(entries, row.Id, v3, image);
                break;
        }
    }
    if (v3) {
        entries.Text(SC_Field::User_ID, true) = image.User_ID;
    }
}

SC_Display_Settings SC_Display_Settings_For(float v, int letter) {
    const bool U = letter == 'U';
    const bool u = letter == 'u';
    const bool S = letter == 'S';
    // Versions below 1.3 show only the A1 mode frame, and only for letter 's'. Example: 2.5 with
    // 'S' gives no sources, no A1 mode, one motor, fault; 2.5 with 'U' gives sources, A1 mode, two
    // motors, fault.
    if (v < 1.3f) {
        return {false, letter == 's', 1, false};
    }
    if (v == 1.3f) {
        if (U || u) {
            return {true, true, U ? 2 : 1, false};
        }
        return {false, true, 1, true};
    }
    // Versions above 1.3 but below 2.0 show no frames and zero motors.
    if (v < 2.0f) {
        return {false, false, 0, false};
    }
    if (U || u) {
        return {true, true, U ? 2 : 1, true};
    }
    return {false, !(S && v < 3.0f), 1, true};
}
