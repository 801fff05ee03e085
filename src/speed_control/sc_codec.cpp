/*
 * Builds Speed Control requests and decodes their replies by walking the layout tables. A request
 * gets cell 0 = command plus block bits, then either read filler or the entry values and a
 * checksum. A reply is read in two steps. SC_Parse_Header takes the type letter, firmware version,
 * DCLT flag and User ID. SC_Decode_Reply takes the image fields, fault code and diagnostics.
 * Parsing and decoding fill records only; SC_Apply_Header and SC_Keep_Reply then move the results
 * into ConnectedDevice and SC_Held. After a good write, SC_Store_Written copies the written
 * entries into the image as they were sent.
 */
#include "speed_control/sc_codec.h"

#include <algorithm>

#include "core/shared_state.h"
#include "core/text_value.h"
#include "protocol/byte_rows.h"
#include "protocol/firmware_version.h"
#include "speed_control/sc_settings.h"

namespace {

using protocol::Cell;

// Grows the buffer so index last is valid; new cells are 0 and a larger buffer is never shrunk.
// Example: size 10, last 12 gives 13 cells.
void Ensure_Size(std::vector<int>& buffer, int last) {
    if (static_cast<int>(buffer.size()) <= last) {
        buffer.resize(static_cast<std::size_t>(last) + 1, 0);
    }
}

// A decoded reply field into the held record. The pre-3 step byte means the
// microsteps or the drive mode, by the drive type; the drive type and EM_ME
// are not held.
void Store_Decoded(SC_Image& image, SC_Field field, double value, int drive_type) {
    // The step byte has one meaning per drive type. For type 2 it is the microstep count, with 0
    // standing for 256 because one byte cannot hold 256. For types 3 and 4, Half_Full is 1 only
    // when the byte is exactly 1. For any other drive type the byte is dropped.
    switch (field) {
        case SC_Field::Step: {
            const int small = static_cast<int>(value);  // one byte
            if (drive_type == 2) {
                image.MSEL = small == 0 ? 256 : small;
            } else if (drive_type == 3 || drive_type == 4) {
                image.Half_Full = small == 1 ? 1 : 0;
            }
            break;
        }
        // These two are read by the caller from the reply rows (drive type before decoding, EM_ME
        // into the reply record), so the image gets nothing here.
        case SC_Field::Drive_Type:
        case SC_Field::EM_ME:
            break;
        default:
            SC_Put_Held(image, field, value);
            break;
    }
}

// The unlock code is empty for every write except the upgrade request.
SC_Write_Context Write_Context(const ConnectedDevice& state, const SC_Held& held,
                               const QString& unlock) {
    SC_Write_Context context;
    context.Drive_Type = state.SC_Drive_Type;
    context.Encoder_Ratio = held.Encoder_Ratio;
    context.Unlock_Code = unlock;
    return context;
}

}  // namespace

int SC_Build_Request(const SharedState& state, const SC_Held& held, const SC_Blocks& blocks,
                     const SC_Entries& entries, int& command, const QString& unlock_code,
                     std::vector<int>& tx) {
    // The length n is taken while command is still the header pseudo-command, so the header
    // request keeps its own length after the swap below.
    const float version = state.Firmware_Version;
    const int n = SC_Request_Length(command, blocks, version, state.Show_AD_Debug);
    if (command == SC_Command::Header_Read) {
        command = SC_Command::Read;
    }
    // The block bits are ORed after the swap, so a header request goes out as a plain read with
    // the active block bits.
    command |= SC_Block_Bits(blocks, version);
    // tx must hold index n, since cells 1..n inclusive are filled next.
    Ensure_Size(tx, n);
    tx[0] = command;
    // Bit 0x40 marks a read. Example: 0x40 with a block bit still tests as a read.
    const bool read = (command & 0x40) != 0;
    // Reads send 255 in every data cell. Writes start from 0, so any byte no write row covers goes
    // out as 0.
    std::fill(tx.begin() + 1, tx.begin() + n + 1, read ? 255 : 0);
    if (read) {
        return n;
    }
    const SC_Layout& layout = SC_Layout_Of(SC_Write_Layout(blocks, version));
    // Only the upgrade layout carries the unlock code; every other layout builds its values with
    // an empty one.
    const QString unlock = layout.Id == SC_Layout_Id::Upgrade ? unlock_code : QString();
    const SC_Values values =
        SC_Values_From_Entries(entries, SC_Is_V3(version), Write_Context(state, held, unlock));
    protocol::Put_Rows(tx, layout.Write_Rows, 0, [&values](SC_Field field) {
        return values[static_cast<std::size_t>(SC_Index(field))];
    });
    // The checksum is written last so it covers the rows just put.
    tx[static_cast<std::size_t>(layout.Checksum_Pos)] = protocol::Checksum(tx, layout.Checksum_Pos);
    return n;
}

// Any letter other than these four gives 0, which callers take as a reply of another family or no
// reply. Example: 'S' gives 5, 's' gives 3.
int SC_Type_Code_Of(int letter) {
    switch (letter) {
        case 'U':
            return 2;
        case 'u':
            return 4;
        case 'S':
            return 5;
        case 's':
            return 3;
        default:
            return 0;
    }
}

std::optional<int> SC_Sample_Value(std::span<const int> rx) {
    if (Cell(rx, 2) >= 128) {
        return std::nullopt;
    }
    // Example: byte 2 = 3 and byte 3 = 200 gives 968; byte 2 = 130 gives no sample.
    return Cell(rx, 2) * 256 + Cell(rx, 3);
}

// Firmware strictly between 1.1 and 3.0 has the byte in every case. Exactly 1.1 has it only when
// byte 3 is above 0. Below 1.1, or 3.0 and up, never. Example: 1.1 with byte 3 = 0 gives false.
bool SC_DCLT_Present(float firmware_version, int byte3) {
    if (firmware_version > 1.1f && firmware_version < 3.0f) {
        return true;
    }
    return firmware_version == 1.1f && byte3 > 0;
}

std::optional<SC_Header> SC_Parse_Header(std::span<const int> rx, const ConnectedDevice& state,
                                         const SC_Blocks& blocks) {
    SC_Header header;
    header.Type_Code = SC_Type_Code_Of(Cell(rx, 1));
    if (header.Type_Code == 0) {
        return std::nullopt;
    }
    float version = state.Firmware_Version;
    // A simulated device reports no version: the version already in state stands, and Version_Text
    // stays empty.
    if (state.Sim_Device.isEmpty()) {
        header.Version_Text = Firmware_Version_Text(Cell(rx, 2), Cell(rx, 3));
        if (!state.Version_Forced) {
            header.Version = Firmware_Version_Number(Cell(rx, 2));
            // The local version follows this reply, so the DCLT and User ID decisions below use
            // the firmware just read, not the earlier one.
            version = *header.Version;
        }
    }
    header.DCLT_Present = SC_DCLT_Present(version, Cell(rx, 3));
    // The User ID is only in a version-3 full read. When either block is active, bytes 4..6 hold
    // block data instead.
    if (SC_Is_V3(version) && !blocks.PWM_Block && !blocks.Anti_Stall_Block) {
        header.User_ID = SC_Unpack_Chars(
            static_cast<double>(protocol::Get_Number(rx, 4, 3, protocol::Order::High_First)));
    }
    return header;
}

void SC_Apply_Header(const SC_Header& header, ConnectedDevice& state, SC_Held& held,
                     SC_Image& image) {
    held.SC_Type_Code = header.Type_Code;
    // Version_Text is only taken from a real device; the parser leaves it empty for a simulation.
    if (state.Sim_Device.isEmpty()) {
        state.Firmware_Version_Text = header.Version_Text;
    }
    if (header.Version) {
        state.Firmware_Version = *header.Version;
    }
    held.DCLT_Present = header.DCLT_Present;
    if (header.User_ID) {
        image.User_ID = *header.User_ID;
    }
}

QString SC_Diagnostics_Text(const SC_Diagnostics& diagnostics) {
    // Example: AD 512, pointer 3, velocity 40 gives "512, 3, 40"; with no velocity, "512, 3, *".
    QString text = QString::number(diagnostics.AD) + QStringLiteral(", ") +
                   QString::number(diagnostics.Vel_Ptr);
    if (diagnostics.Velocity.has_value()) {
        return text + QStringLiteral(", ") + QString::number(*diagnostics.Velocity);
    }
    return text + QStringLiteral(", *");
}

SC_Reply SC_Decode_Reply(std::span<const int> rx, const SharedState& state, const SC_Held& held,
                         const SC_Blocks& blocks, SC_Image& image) {
    SC_Reply reply;
    int drive_type = state.SC_Drive_Type;
    reply.Layout = SC_Read_Layout(blocks, state.Firmware_Version);
    const SC_Layout& layout = SC_Layout_Of(reply.Layout);
    std::span<const SC_Row> rows = layout.Write_Rows;
    int base = layout.Reply_Offset;
    int fault_pos = layout.Fault_Pos;
    // Pre-3 replies use their own rows (with or without DCLT) from offset 0. The DCLT byte shifts
    // the fault byte from 23 to 24.
    if (reply.Layout == SC_Layout_Id::Pre3) {
        rows = SC_Pre3_Reply_Rows(held.DCLT_Present);
        base = 0;
        fault_pos = held.DCLT_Present ? 24 : 23;
        // The drive type decides what the step byte means.
        for (const SC_Row& row : rows) {
            if (row.Id == SC_Field::Drive_Type) {
                drive_type = static_cast<int>(protocol::Get_Number(rx, row.Pos, 1, row.Byte_Order));
                reply.Drive_Type = drive_type;
            }
        }
    }
    protocol::Get_Rows(rx, rows, base, [&](const SC_Row& row, double value) {
        if (row.Id == SC_Field::EM_ME) {
            reply.EM_ME = value != 0.0;
        } else {
            Store_Decoded(image, row.Id, value, drive_type);
        }
    });
    if (reply.Layout == SC_Layout_Id::V3_Anti_Stall) {
        reply.Encoder_Lines_Read = image.Encoder_Lines;
    }
    reply.Fault_Code = Cell(rx, fault_pos);
    if (state.Show_AD_Debug) {
        SC_Diagnostics diagnostics;
        const int ad_high = Cell(rx, fault_pos + 2);
        // A high byte above 4 is taken as 0. Example: cells 2 and 10 give 522; cells 7 and 10 give
        // 10.
        diagnostics.AD = (ad_high > 4 ? 0 : ad_high) * 256 + Cell(rx, fault_pos + 3);
        diagnostics.Vel_Ptr = Cell(rx, fault_pos + 4);
        // Velocity is only set when its high byte is below 4; otherwise it stays empty and the
        // caption shows "*".
        if (Cell(rx, fault_pos + 5) < 4) {
            diagnostics.Velocity = Cell(rx, fault_pos + 5) * 256 + Cell(rx, fault_pos + 6);
        }
        reply.Diagnostics = diagnostics;
    }
    return reply;
}

void SC_Keep_Reply(const SC_Reply& reply, ConnectedDevice& state, SC_Held& held) {
    if (reply.Drive_Type) {
        state.SC_Drive_Type = *reply.Drive_Type;
    }
    if (reply.Encoder_Lines_Read) {
        held.Encoder_Lines_Read = *reply.Encoder_Lines_Read;
    }
}

// Values go through the same conversion as the write, with an empty unlock code. Each field is
// stored as it traveled, so the image matches what the device now holds for the rows of the layout
// just written.
void SC_Store_Written(const ConnectedDevice& state, SC_Held& held, const SC_Blocks& blocks,
                      const SC_Entries& entries, SC_Image& image) {
    const bool v3 = SC_Is_V3(state.Firmware_Version);
    const SC_Layout& layout = SC_Layout_Of(SC_Write_Layout(blocks, state.Firmware_Version));
    const SC_Values values =
        SC_Values_From_Entries(entries, v3, Write_Context(state, held, QString()));
    for (const SC_Row& row : layout.Write_Rows) {
        const double value = values[static_cast<std::size_t>(SC_Index(row.Id))];
        switch (row.Id) {
            case SC_Field::User_ID:
                image.User_ID = entries.Text(SC_Field::User_ID, true);
                break;
            case SC_Field::Ratio:
                image.Ratio = static_cast<float>(value);
                break;
            case SC_Field::Step:
                // Unlike decoding, the Step row stores both the microsteps and Half_Full from the
                // entries, whatever the drive type.
                image.MSEL =
                    static_cast<int>(Whole_Number(SC_Entry_Value(entries, SC_Field::MSEL, false)));
                image.Half_Full = entries.Index(SC_Field::Half_Full, false) == 0 ? 0 : 1;
                break;
            case SC_Field::Encoder_Lines:
                image.Encoder_Lines = Whole_Number(value);
                // The held read count follows the written count, so the next comparison against it
                // sees no difference.
                held.Encoder_Lines_Read = image.Encoder_Lines;
                break;
            case SC_Field::EM_ME:
            case SC_Field::Unlock_Code:
            case SC_Field::Drive_Type:
                break;
            default:
                // As it travels: a flag as 1 or 0, a number whole.
                SC_Put_Held(image, row.Id,
                            row.How == protocol::Encoding::Flag
                                ? (value != 0.0 ? 1.0 : 0.0)
                                : static_cast<double>(Whole_Number(value)));
                break;
        }
    }
}
