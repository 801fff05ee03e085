// A Motor Interface reply as the editor reads it: the header, the read's
// user ID and default set, the decoded block of the shown view, the fault,
// and what the editor shows of it. Byte 0 of the input chooses the firmware
// before the read, the view, the extra bytes and the reply length; the rest
// are the reply's cells from cell 0 on, the cells after them reading 255.
#include "motor_interface/mi_reply.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/fault.h"
#include "core/shared_state.h"
#include "motor_interface/mi_display.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_header.h"
#include "motor_interface/mi_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t config = data[0];
    ++data;
    --size;

    static constexpr float kFirmware[4] = {1.2f, 2.0f, 2.5f, 3.0f};
    SharedState state;
    state.Firmware_Version = kFirmware[config & 3];
    state.Version_Forced = (config & 0x04) != 0;
    state.MI_Extra_Bytes = (config & 0x08) != 0;
    const MI_View views[] = {MI_View::User, MI_View::Defaults, MI_View::Motor, MI_View::User};
    const MI_View view = views[(config >> 4) & 3];
    const std::size_t cells =
        (config & 0x80) != 0 ? size : static_cast<std::size_t>(MI_Buffer_Last + 1);
    std::vector<int> rx(cells, 255);
    for (std::size_t k = 0; k < std::min(cells, size); ++k) {
        rx[k] = data[k];
    }

    const std::optional<MI_Header> header = MI_Parse_Header(rx);
    if (!header) {
        return 0;
    }
    MI_Apply_Header(state, *header);
    const MI_Drive drive = MI_Drive_Of(state);
    MI_Image image;
    MI_Defaults defaults;
    MI_Take_Read(rx, drive, true, view, image, defaults);
    const MI_Decoded decoded = MI_Decode_Reply(rx, drive, view, defaults);
    MI_Take_Decoded(image, decoded);
    if (decoded.Fault_Code) {
        Decode_Fault(state, *decoded.Fault_Code);
    }
    const MI_Entries entries = MI_Entries_Of(image);
    static_cast<void>(MI_MSEL_Items_For(drive, image.MSEL));
    static_cast<void>(MI_Captions_For(drive, state.Firmware_Version_Text, image.User_ID, view));
    static_cast<void>(MI_Frames_For(drive, view));
    std::vector<int> tx;
    static_cast<void>(MI_Build_Request(0x80, drive, view, state.MI_Extra_Bytes, entries, tx));
    return 0;
}
