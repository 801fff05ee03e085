/*
 * Finds out which device sits on the link's current port by sending one read command and looking
 * at the letter that comes back in cell 1 of the answer. Identify_Device builds the request with
 * Build_Identify_Command, then either fills the reply from Simulate_Identify or runs one
 * SPI_Transfer. Record_Connection then turns that letter into the device's connection fields.
 */
#include "spi/identification.h"

#include "core/connected_device.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"

namespace {
// Bit 6 is set, so the request gets the ten data cells.
constexpr int Identify_Command = 64;
}  // namespace

int Build_Identify_Command(IdentifyCells& request, int command) {
    // Only a command with bit 6 set gets data cells; for any other command last is 0 and only cell
    // 0 is sent. For 64, last is 10 and cells 1..10 become 255.
    const int last = (command & 64) != 0 ? Identify_Last : 0;
    request[0] = command;
    for (int k = 1; k <= last; ++k) {
        request[static_cast<std::size_t>(k)] = 255;
    }
    return last;
}

void Simulate_Identify(const ConnectedDevice& device, std::span<int> reply) {
    const int answer[] = {
        device.Sim_Device.isEmpty() ? 0 : device.Sim_Device.at(0).unicode() & 0xFF, 19, 0};
    // The k < reply.size() bound keeps a short span from being written past its end.
    for (std::size_t k = 1; k <= 3 && k < reply.size(); ++k) {
        reply[k] = answer[k - 1];
    }
}

IdentifyResult Identify_Device(const ConnectedDevice& device, SpiLink& link, IdentifyCells& reply) {
    IdentifyCells request{};
    const int last = Build_Identify_Command(request, Identify_Command);
    if (!device.Sim_Device.isEmpty()) {
        Simulate_Identify(device, reply);
        // No transaction ran to close a COM port the scan opened for this probe.
        if (link.Comm().PortOpen()) {
            link.Comm().Close();
        }
    } else {
        // The span covers cells 0..last, so with last = 10 all eleven request cells go out.
        link.SPI_Transfer(std::span<const int>(request).first(static_cast<std::size_t>(last) + 1),
                          reply);
    }
    // Only cell 1 decides, whether the answer was simulated or real.
    return Device_Kind_Of(reply[1]) != DeviceKind::None ? IdentifyResult::Known_Device
                                                        : IdentifyResult::No_Device;
}

void Record_Connection(ConnectedDevice& device, int letter) {
    // A letter that Device_Kind_Of does not know leaves every field unchanged.
    switch (Device_Kind_Of(letter)) {
        case DeviceKind::Motor_Interface:
            device.Device_Letter = QString(QChar(letter));
            device.Last_Connected = QStringLiteral("Motor Interface");
            device.Caller_Kind = CallerKind::Motor_Interface_Editor;
            break;
        case DeviceKind::Speed_Control:
            device.Device_Letter = QString(QChar(letter));
            device.Last_Connected = QStringLiteral("Speed Control");
            device.Caller_Kind = CallerKind::Speed_Control_Editor;
            break;
        case DeviceKind::Boot_Loader:
            device.Last_Connected = QStringLiteral("UPGRADE");
            device.Caller_Kind = CallerKind::Main_Window;
            break;
        case DeviceKind::None:
            break;
    }
}
