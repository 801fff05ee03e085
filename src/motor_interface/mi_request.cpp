/*
 * Builds request cells into a vector that grows as needed. A read is the command plus 255 fillers.
 * A write follows the layout chosen for the command byte as sent, then closes with a checksum and
 * fillers.
 */
#include "motor_interface/mi_request.h"

#include <QByteArray>

#include "protocol/byte_rows.h"

namespace {

// Pads with 255 up to pos, then keeps only the low byte, so 256 is stored as 0.
void Put(std::vector<int>& tx, int pos, int value) {
    if (static_cast<int>(tx.size()) <= pos) {
        tx.resize(static_cast<std::size_t>(pos) + 1, 255);
    }
    tx[static_cast<std::size_t>(pos)] = value & 0xFF;
}

}  // namespace

int MI_Build_Request(int command, const MI_Drive& drive, MI_View view, bool extra_bytes,
                     const MI_Entries& entries, std::vector<int>& tx) {
    const int sent = view == MI_View::Motor ? command | MI_PWM_Bit : command;
    Put(tx, 0, sent);
    if ((command & MI_Read_Command) != 0) {
        const int n = MI_Read_Length(drive, true, extra_bytes);
        for (int k = 1; k <= n; ++k) {
            Put(tx, k, 255);
        }
        return n;
    }

    // The layout is chosen by the sent byte, so the PWM bit added in the PWM view takes part in
    // the choice.
    const MI_Write_Layout layout = MI_Write_Layout_Of(drive, view, sent);
    int first = 1;
    if (layout.User_ID) {
        const QString& id = entries.Text_Of(MI_Field::User_ID);
        const QByteArray bytes = id.size() == 3 ? id.toLatin1() : QByteArray(3, ' ');
        for (int k = 0; k < 3; ++k) {
            Put(tx, 1 + k, static_cast<unsigned char>(bytes[k]));
        }
        first = 4;
    }
    protocol::Put_Rows(tx, layout.Rows, first - 1, [&entries](MI_Field field) {
        return static_cast<double>(MI_Entry_Value(entries, field));
    });
    // With a user ID the fields shift by three: checksum field 7 lands at cell 3 + 7 = 10.
    const int checksum_pos = first - 1 + layout.Checksum_Field;
    Put(tx, checksum_pos, protocol::Checksum(tx, checksum_pos));
    const int last = first - 1 + layout.Field_Count;
    for (int k = checksum_pos + 1; k <= last; ++k) {
        Put(tx, k, 255);
    }
    return last;
}
