/*
 * Reads the type letter and firmware version from reply bytes 1 to 3, records them in the
 * connected device, and builds the MI_Drive that layout decisions take. MI_Parse_Header must
 * succeed before MI_Apply_Header runs; MI_Drive_Of then reflects the new class and version.
 */
#include "motor_interface/mi_header.h"

#include "core/connected_device.h"
#include "protocol/byte_rows.h"
#include "protocol/firmware_version.h"

using protocol::Cell;

std::optional<MI_Header> MI_Parse_Header(std::span<const int> rx) {
    const int letter = Cell(rx, 1);
    const std::optional<MI_Class> drive_class = MI_Class_Of_Letter(letter);
    if (!drive_class) {
        return std::nullopt;
    }
    MI_Header header;
    header.Letter = letter;
    header.Class = *drive_class;
    header.Version_Text = Firmware_Version_Text(Cell(rx, 2), Cell(rx, 3));
    header.Version = Firmware_Version_Number(Cell(rx, 2));
    return header;
}

void MI_Apply_Header(ConnectedDevice& device, const MI_Header& header) {
    device.MI_Drive_Type = static_cast<int>(header.Class);
    // A simulated device keeps its version and only takes the class.
    if (!device.Sim_Device.isEmpty()) {
        return;
    }
    device.Firmware_Version_Text = header.Version_Text;
    // A forced version survives every read; only the text is updated.
    if (!device.Version_Forced) {
        device.Firmware_Version = header.Version;
    }
}

MI_Drive MI_Drive_Of(const ConnectedDevice& device) {
    return MI_Drive{MI_Class_Of(device.MI_Drive_Type), device.Firmware_Version};
}
