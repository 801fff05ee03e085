#pragma once

#include <QString>
#include <optional>

#include "cli/port_choice.h"

class LinkObserver;
class Output;
struct CliArgs;
struct SharedState;

// The port of the device --id names.
struct IdChoice {
    int Exit = 0;  // 0, or the exit code with the message out already
    // The device's port; nothing for a simulated device (it needs none).
    std::optional<PortChoice> Port;
};

// Scans the ports as "spictl list" does, reads each device as its editor
// opens, and picks the one whose user ID is args.Id (exactly, case and all).
// A device in its boot loader tells no user ID and is passed over. No device
// at all: exit_code::No_Device; devices but none with that ID:
// exit_code::No_Id_Match; more than one: exit_code::Id_Ambiguous. state is
// the command's starting state (switches, start directory); it is copied,
// not changed. observer, when given, sees the scan's transactions. Every
// port is let go before this returns.
IdChoice Choose_By_Id(const CliArgs& args, const Output& out, const SharedState& state,
                      LinkObserver* observer);
