/*
 * Carries out the editor's read and write cycles and loads setup-file values, all without widgets.
 * A read builds the request, clears the reply, then transfers it or simulates it. It then parses
 * the header into the device record and takes the reply into the image and default set, decoding a
 * full read for the view. A write sends only to a real device and takes the entries into the image
 * only when reply byte 1 confirms it. The setup helpers map file values onto entries and pick the
 * fields a drive's setup has.
 */
#include "motor_interface/mi_device_io.h"

#include <algorithm>
#include <span>

#include "core/connected_device.h"
#include "core/options.h"
#include "core/text_value.h"
#include "motor_interface/mi_display.h"
#include "motor_interface/mi_header.h"
#include "motor_interface/mi_request.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface/mi_simulate.h"
#include "protocol/byte_rows.h"
#include "spi/spi_link.h"

namespace {

// Sends one more int than the data byte count, clamped to tx's size so the span never runs past
// the buffer; for example data_bytes 8 sends 9 ints when tx holds at least that many.
void Transfer(SpiLink& link, const std::vector<int>& tx, int data_bytes, std::vector<int>& rx) {
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(data_bytes) + 1, tx.size());
    link.SPI_Transfer(std::span<const int>(tx.data(), length), rx);
}

// The button of an option pair that stands for a value.
int Option_Index(MI_Field field, int value) {
    const MI_Setting& row = MI_Setting_Of(field);
    // The button is chosen by whether the value is zero, compared with option 0's value. For
    // example, with option values {0, 1}, value 3 gives false == false... no: (true) == (false) is
    // false, so button 1.
    return (value != 0) == (row.Option_Values[0] != 0) ? 0 : 1;
}

}  // namespace

MI_Read_Result MI_Read_Device(SpiLink& link, ConnectedDevice& device, const Options& options,
                              bool full, MI_View view, const MI_Entries& entries, MI_Image& image,
                              MI_Defaults& defaults, std::vector<int>& tx, std::vector<int>& rx) {
    MI_Read_Result result;
    const MI_Drive before = MI_Drive_Of(device);
    int n = MI_Build_Request(MI_Read_Command, before, view, options.MI_Extra_Bytes, entries, tx);
    if (!full) {
        // The request is still built in full so tx is complete, but a short read sends only 8 data
        // bytes of it.
        n = 8;
    }
    // rx is grown, never shrunk, so every cell up to MI_Buffer_Last that the parsers read exists.
    if (rx.size() < static_cast<std::size_t>(MI_Buffer_Last + 1)) {
        rx.resize(static_cast<std::size_t>(MI_Buffer_Last + 1));
    }
    // Clearing first keeps bytes left over from an earlier reply from passing for a header or a
    // field.
    Clear_Reply(rx);
    if (!device.Sim_Device.isEmpty()) {
        // The low byte of Sim_Device's first character is handed to the simulator, together with
        // the entries.
        MI_Simulate_Reply(device.Sim_Device.at(0).unicode() & 0xFF, device.Firmware_Version,
                          entries, view == MI_View::Motor, rx);
    } else {
        Transfer(link, tx, n, rx);
    }
    const std::optional<MI_Header> header = MI_Parse_Header(rx);
    if (!header) {
        // Without a Motor Interface letter, Answered stays false and neither the device record nor
        // the image changes.
        return result;
    }
    result.Answered = true;
    MI_Apply_Header(device, *header);
    // The drive is taken again after the header, so decoding uses the class and version just read,
    // while the request was built with the earlier ones.
    const MI_Drive drive = MI_Drive_Of(device);
    MI_Take_Read(rx, drive, full, view, image, defaults);
    if (full) {
        MI_Decoded decoded = MI_Decode_Reply(rx, drive, view, defaults);
        MI_Take_Decoded(image, decoded);
        result.Decoded = std::move(decoded);
    }
    return result;
}

int MI_Write_Command_Of(MI_View view) {
    return view == MI_View::Defaults ? MI_Write_Command | MI_Defaults_Bit : MI_Write_Command;
}

bool MI_Write_Device(SpiLink& link, const ConnectedDevice& device, const Options& options,
                     MI_View view, const MI_Entries& entries, MI_Image& image, std::vector<int>& tx,
                     std::vector<int>& rx) {
    // With a simulated device nothing is sent and rx keeps the last read's reply, so its letter
    // decides the result.
    if (device.Sim_Device.isEmpty()) {
        const int n = MI_Build_Request(MI_Write_Command_Of(view), MI_Drive_Of(device), view,
                                       options.MI_Extra_Bytes, entries, tx);
        Clear_Reply(rx);
        Transfer(link, tx, n, rx);
    }
    // 'h' is read as an H-class drive but does not confirm a write.
    const int letter = protocol::Cell(rx, 1);
    // Only these four letters confirm the write; 'h' and anything else leave the image as it is.
    if (letter != 'H' && letter != 'M' && letter != 'L' && letter != 'l') {
        return false;
    }
    MI_Take_Entries(image, entries);
    return true;
}

bool MI_MSEL_Listed(const MI_Drive& drive, const QString& text) {
    // The text's value is compared exactly, as a double, with each list entry, so a fractional
    // value matches none.
    const double value = Text_Value(text);
    const std::vector<int> list = MI_MSEL_List(drive);
    return std::any_of(list.begin(), list.end(),
                       [value](int entry) { return static_cast<double>(entry) == value; });
}

void MI_Apply_Setup(const MI_Setup_Values& values, const MI_Drive& drive, MI_Entries& entries) {
    entries.Text_Of(MI_Field::MRC) = values.MRC;
    entries.Text_Of(MI_Field::MHC) = values.MHC;
    if (MI_MSEL_Listed(drive, values.MSEL)) {
        // The stored text is the value re-formatted as a number rather than the file's own
        // spelling.
        entries.Text_Of(MI_Field::MSEL) = QString::number(Text_Value(values.MSEL));
    }
    if (values.Half_Step) {
        entries.Index_Of(MI_Field::HLFFUL) = Option_Index(MI_Field::HLFFUL, *values.Half_Step);
    }
    entries.Text_Of(MI_Field::HCDT) = values.HCDT;
    if (values.CCW) {
        entries.Index_Of(MI_Field::CW_CCW) = Option_Index(MI_Field::CW_CCW, *values.CCW);
    }
}

MI_Field_Set MI_Setup_Fields_Of(const MI_Drive& drive) {
    // The currents and the direction belong to every drive's setup; the rest depends on class and
    // version.
    MI_Field_Set fields = MI_Fields({MI_Field::MRC, MI_Field::MHC, MI_Field::CW_CCW});
    if (drive.Class == MI_Class::H) {
        fields.set(MI_Index(MI_Field::HLFFUL));
    } else {
        fields.set(MI_Index(MI_Field::MSEL));
    }
    if (!drive.Old_M()) {
        fields.set(MI_Index(MI_Field::HCDT));
    }
    return fields;
}
