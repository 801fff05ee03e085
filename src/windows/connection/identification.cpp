/*
 * Identifies the attached device from one read transaction. Identify_Device builds the command in
 * Tx_Buffer, then either runs it over the link or, when Sim_Device is set, writes a simulated
 * answer, and judges receive cell 1 with Device_Kind_Of. Record_Connection later turns that same
 * letter into the shared-state fields the hand-over reads.
 */
#include "windows/connection/identification.h"

#include "core/shared_state.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"

namespace {
constexpr int Identify_Command = 64;
constexpr int Identify_Last = 10;
}  // namespace

// Case matters except where both cases are listed: 'M' gives Motor_Interface, but 'm' falls to the
// default and gives None.
DeviceKind Device_Kind_Of(int letter) {
    switch (letter) {
        case 'M':
        case 'H':
        case 'L':
        case 'l':
        case 'h':
            return DeviceKind::Motor_Interface;
        case 'U':
        case 'u':
        case 'S':
        case 's':
            return DeviceKind::Speed_Control;
        case '$':
            return DeviceKind::Boot_Loader;
        default:
            return DeviceKind::None;
    }
}

int Build_Identify_Command(SharedState& state, int command) {
    // Bit 6 decides the length. Identify_Command is 64, so last is 10 and cells 0 to 10 are sent.
    // A command without that bit, such as 1, gives last 0 and only the command byte.
    const int last = (command & 64) != 0 ? Identify_Last : 0;
    // The buffers only grow, to last + 1 cells, so the loop below and the transfer stay in range;
    // a longer buffer keeps its extra cells as they are.
    if (static_cast<int>(state.Tx_Buffer.size()) <= last) {
        state.Tx_Buffer.resize(static_cast<std::size_t>(last) + 1, 0);
    }
    if (static_cast<int>(state.Rx_Buffer.size()) <= last) {
        state.Rx_Buffer.resize(static_cast<std::size_t>(last) + 1, 0);
    }
    state.Tx_Buffer[0] = command;
    for (int k = 1; k <= last; ++k) {
        state.Tx_Buffer[static_cast<std::size_t>(k)] = 255;
    }
    return last;
}

void Simulate_Identify(SharedState& state) {
    // Makes sure cells 1 to 3 exist even before any real transaction has sized the receive buffer.
    if (state.Rx_Buffer.size() < 4) {
        state.Rx_Buffer.resize(4, 0);
    }
    // Only the low byte of the first character is kept; an empty Sim_Device gives 0, which
    // Device_Kind_Of maps to None.
    state.Rx_Buffer[1] = state.Sim_Device.isEmpty() ? 0 : state.Sim_Device.at(0).unicode() & 0xFF;
    state.Rx_Buffer[2] = 19;
    state.Rx_Buffer[3] = 0;
}

int Identify_Device(SharedState& state, SpiLink& link) {
    const int last = Build_Identify_Command(state, Identify_Command);
    if (!state.Sim_Device.isEmpty()) {
        Simulate_Identify(state);
        // No transaction ran to close a COM port the scan opened for this probe.
        if (link.Comm().PortOpen()) {
            link.Comm().Close();
        }
    } else {
        link.SPI_Transfer(Identify_Command, last);
    }
    // The verdict rests on cell 1 alone; the whole answer stays in Rx_Buffer for
    // Record_Connection.
    return Device_Kind_Of(state.Rx_Buffer[1]) != DeviceKind::None ? 0 : 3;
}

void Record_Connection(SharedState& state, int letter) {
    // A letter of kind None leaves the state untouched. The boot loader sets Last_Connected and
    // Caller_Kind 3 but keeps the Device_Letter of the last real device.
    switch (Device_Kind_Of(letter)) {
        case DeviceKind::Motor_Interface:
            state.Device_Letter = QString(QChar(letter));
            state.Last_Connected = QStringLiteral("Motor Interface");
            state.Caller_Kind = 1;
            break;
        case DeviceKind::Speed_Control:
            state.Device_Letter = QString(QChar(letter));
            state.Last_Connected = QStringLiteral("Speed Control");
            state.Caller_Kind = 2;
            break;
        case DeviceKind::Boot_Loader:
            state.Last_Connected = QStringLiteral("UPGRADE");
            state.Caller_Kind = 3;
            break;
        case DeviceKind::None:
            break;
    }
}
