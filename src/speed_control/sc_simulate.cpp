/*
 * Builds the reply a connected Speed Control would send, without a device. The identity bytes come
 * from the simulated device name and the version text. The body encodes the editor's entries
 * through the same layout rows a write uses, placed at the layout's reply offset.
 */
#include "speed_control/sc_simulate.h"

#include <algorithm>

#include "core/connected_device.h"
#include "core/text_value.h"
#include "protocol/byte_rows.h"
#include "speed_control/sc_codec.h"

namespace {

// The digit value of character i of a text; 0 when it is missing or no digit.
int Digit_At(const QString& text, int i) {
    if (i >= text.size() || !text.at(i).isDigit()) {
        return 0;
    }
    return text.at(i).digitValue();
}

}  // namespace

void SC_Simulate_Reply(const ConnectedDevice& state, const SC_Held& held, const SC_Blocks& blocks,
                       const SC_Entries& entries, std::vector<int>& rx) {
    // Grows a short buffer so every index up to SC_Buffer_Last exists; a longer buffer keeps its
    // size.
    if (static_cast<int>(rx.size()) <= SC_Buffer_Last) {
        rx.resize(SC_Buffer_Last + 1);
    }
    // Every cell, including any past SC_Buffer_Last, starts as 255; only the cells written below
    // change.
    std::fill(rx.begin(), rx.end(), 255);

    // Only the low byte of the first character is kept; an empty name gives 0.
    rx[1] = state.Sim_Device.isEmpty() ? 0 : state.Sim_Device.at(0).unicode() & 0xFF;
    const QString& version = state.Firmware_Version_Text;
    if (version.isEmpty()) {
        rx[2] = state.Sim_Device.toUpper() == QStringLiteral("S") ? 0x10 : 0x13;
        rx[3] = 0;
    } else {
        // A missing or non-digit character counts 0, so a version text of just "3" gives 3 * 16 +
        // 0 = 0x30.
        rx[2] = (Digit_At(version, 0) * 16 + Digit_At(version, 2)) & 0xFF;
        // Only the low byte of the number from index 4 on is kept: "3.1.300" gives 300 & 0xFF =
        // 44.
        rx[3] = static_cast<int>(Whole_Number(Text_Value(version.mid(4))) & 0xFF);
    }

    const float firmware = state.Firmware_Version;
    const SC_Layout& layout = SC_Layout_Of(SC_Read_Layout(blocks, firmware));
    SC_Write_Context context;
    context.Drive_Type = state.SC_Drive_Type;
    context.Encoder_Ratio = held.Encoder_Ratio;
    // The values use the drive type and encoder ratio of the device state, so the body matches
    // what a write of the same entries would send.
    const SC_Values values = SC_Values_From_Entries(entries, SC_Is_V3(firmware), context);
    const auto value_of = [&values](SC_Field field) {
        return values[static_cast<std::size_t>(SC_Index(field))];
    };
    if (layout.Id == SC_Layout_Id::Pre3) {
        protocol::Put_Rows(rx, SC_Pre3_Reply_Rows(true), 0, value_of);
        // The cell is cleared after the rows are placed, so it reads 0 even if a row wrote there.
        rx[24] = 0;
    } else {
        protocol::Put_Rows(rx, layout.Write_Rows, layout.Reply_Offset, value_of);
        rx[static_cast<std::size_t>(layout.Fault_Pos)] = 0;
    }
}
