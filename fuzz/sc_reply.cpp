// A Speed Control reply as the editor reads it: the header (type letter,
// version, DCLT byte, User ID), the image of the active layout, the fault
// byte, the diagnostics trailer, the analog sample and what is shown of it.
// Byte 0 of the input chooses the editor's state (firmware before the read,
// switches, block selections, drive type, reply length); the rest are the
// reply's cells from cell 0 on, the cells after them reading 255 as after
// Clear_Reply.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/fault.h"
#include "core/shared_state.h"
#include "speed_control/sc_codec.h"
#include "speed_control/sc_display.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t config = data[0];
    ++data;
    --size;

    static constexpr float kFirmware[4] = {0.0f, 2.0f, 3.0f, 3.1f};
    SharedState state;
    state.Firmware_Version = kFirmware[config & 3];
    state.Version_Forced = (config & 0x04) != 0;
    state.Show_AD_Debug = (config & 0x08) != 0;
    state.SC_Drive_Type = (config & 0x40) != 0 ? 3 : 2;
    SC_Blocks blocks;
    blocks.PWM_Block = (config & 0x10) != 0;
    blocks.Anti_Stall_Block = (config & 0x20) != 0;
    // The editor's buffer, or (bit 7) one just as long as the input.
    const std::size_t cells =
        (config & 0x80) != 0 ? size : static_cast<std::size_t>(SC_Buffer_Last + 1);
    std::vector<int> rx(cells, 255);
    for (std::size_t k = 0; k < std::min(cells, size); ++k) {
        rx[k] = data[k];
    }

    SC_Held held;
    SC_Image image;
    static_cast<void>(SC_Sample_Value(rx));
    const auto header = SC_Parse_Header(rx, state, blocks);
    if (!header) {
        return 0;
    }
    SC_Apply_Header(*header, state, held, image);
    const SC_Reply reply = SC_Decode_Reply(rx, state, held, blocks, image);
    SC_Keep_Reply(reply, state, held);
    SC_Entries entries;
    SC_Show_Decoded(image, reply, held, state.SC_Drive_Type, entries);
    static_cast<void>(SC_Display_Settings_For(state.Firmware_Version, rx.size() > 1 ? rx[1] : 0));
    Decode_Fault(state, reply.Fault_Code);
    if (reply.Diagnostics) {
        static_cast<void>(SC_Diagnostics_Text(*reply.Diagnostics));
    }
    return 0;
}
