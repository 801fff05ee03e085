#pragma once

#include <optional>
#include <vector>

#include "cli/batch_device.h"
#include "core/device_kind.h"

class Output;
struct SharedState;

// Which devices a command on several works on.

// The devices of --port, in the order given.
std::vector<BatchDevice> Devices_Of_Ports(const QStringList& ports);

// What a command takes with --all: devices of this family (nothing: every
// family), and whether a device in its boot loader (of that family) is
// taken.
struct Wanted {
    std::optional<DeviceKind> Family;
    bool Boot_Loader = false;
};

// --all: every device the scan finds, in its order, each that the command
// does not take marked Skipped with the reason. The scan holds each port's
// lock while it probes it and lets go of every port when it ends: each
// device's own spictl takes its port's lock then.
std::vector<BatchDevice> Devices_Found(SharedState& state, const Output& out, const Wanted& wanted);

// Whether a device is of the family, given its identification letter and,
// in its boot loader, the family letter it gives.
bool Of_Family(DeviceKind family, int letter, int boot_family_letter);
