/*
 * Builds the list of devices a command on several devices works on, either straight from the
 * --port names or from a scan that marks each device the command does not take with a reason.
 * Devices_Found drives the session's List_Devices with a callback that names the port, describes
 * the device by its family (for a boot loader, also the family its third identify cell reports),
 * and asks Skip_Reason whether the Wanted filter takes it. Of_Family serves both the skip check
 * and outside callers: a boot loader counts as the family its reported letter names.
 */
#include "cli/batch_targets.h"

#include "cli/link_session.h"
#include "cli/port_choice.h"
#include "core/shared_state.h"

namespace {

// The switch only breaks out for None, so None and any value not listed fall through to "unknown
// device".
QString Family_Text(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Speed_Control:
            return QStringLiteral("Speed Control");
        case DeviceKind::Motor_Interface:
            return QStringLiteral("Motor Interface");
        case DeviceKind::Boot_Loader:
            return QStringLiteral("boot loader");
        case DeviceKind::None:
            break;
    }
    return QStringLiteral("unknown device");
}

// Why a device is not taken; empty when it is.
QString Skip_Reason(const Wanted& wanted, int letter, int boot_family_letter) {
    // The boot loader check comes first, so a boot loader is refused as such even when its family
    // fits: with Boot_Loader false and Family Speed_Control, a boot loader reporting Speed Control
    // still gets "in its boot loader".
    const bool in_boot_loader = Device_Kind_Of(letter) == DeviceKind::Boot_Loader;
    if (in_boot_loader && !wanted.Boot_Loader) {
        return QStringLiteral("in its boot loader");
    }
    // No Family means every family; otherwise a boot loader is judged by the family letter it
    // reports, through Of_Family.
    if (wanted.Family && !Of_Family(*wanted.Family, letter, boot_family_letter)) {
        return QStringLiteral("not a ") + Family_Text(*wanted.Family);
    }
    return QString();
}

}  // namespace

bool Of_Family(DeviceKind family, int letter, int boot_family_letter) {
    const DeviceKind kind = Device_Kind_Of(letter);
    // A boot loader whose reported letter is a Motor Interface letter is of Motor_Interface and
    // never of Speed_Control.
    return kind == DeviceKind::Boot_Loader ? Device_Kind_Of(boot_family_letter) == family
                                           : kind == family;
}

// Only the port is set, in the given order; nothing is marked skipped and no name is checked here.
std::vector<BatchDevice> Devices_Of_Ports(const QStringList& ports) {
    std::vector<BatchDevice> devices;
    for (const QString& port : ports) {
        BatchDevice device;
        device.Port = port;
        devices.push_back(device);
    }
    return devices;
}

std::vector<BatchDevice> Devices_Found(SharedState& state, const Output& out,
                                       const Wanted& wanted) {
    std::vector<BatchDevice> devices;
    LinkSession session(state, std::nullopt);
    // Snapshot of the ConnectedDevice part of state, taken once before the scan and written back
    // after each device.
    const ConnectedDevice before = state;
    session.List_Devices(out, [&](int letter, const IdentifyCells& reply) {
        BatchDevice device;
        // The name --port takes; a port known only by its address or path
        // is named by its device file.
        device.Port = session.Port_Name();
        if (!Parse_Port_Choice(device.Port)) {
            device.Port = session.Port_Path();
        }
        const DeviceKind kind = Device_Kind_Of(letter);
        device.Device = Family_Text(kind);
        // For a boot loader the third identify cell carries the family letter, so the text reads,
        // for example, "boot loader (Speed Control)".
        if (kind == DeviceKind::Boot_Loader) {
            device.Device =
                QStringLiteral("boot loader (%1)").arg(Family_Text(Device_Kind_Of(reply[2])));
        }
        device.Skipped = Skip_Reason(wanted, letter, reply[2]);
        // When neither name parses, the device keeps the session's port name for the summary and
        // gets "no port to name", which replaces any reason Skip_Reason gave.
        if (device.Port.isEmpty() || !Parse_Port_Choice(device.Port)) {
            device.Port = session.Port_Name();
            device.Skipped = QStringLiteral("no port to name");
        }
        devices.push_back(device);
        // The next device starts from what the switches said.
        static_cast<ConnectedDevice&>(state) = before;
    });
    return devices;
}
