/*
 * Probes the candidate ports in turn for a device that answers the identification and gathers what
 * happened into a ScanOutcome. Two lambdas share outcome, view and claim: held_elsewhere takes a
 * port's lock in claim before anything is sent there, and ends_scan runs the identification and
 * decides whether the scan is over. Port_Index walks 0..4 for the non-standard and parallel ports,
 * then the COM range, where the COM number is Port_Index minus 4.
 */
#include "spi/port_scan.h"

#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "core/link_state.h"
#include "spi/identification.h"
#include "spi/port_claim.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"
#include "spi/spi_link.h"

namespace {}  // namespace

QString Bridge_Line_Settings() {
    return QStringLiteral("19200,n,8,1");
}

// A missing file returns false before access() is asked, so an absent port never counts as
// refused.
bool Access_Refused(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    // errno is read only after access() failed; any reason other than EACCES, such as a read-only
    // file system, does not count as refused.
    return ::access(native.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

ScanOutcome Scan_Ports(LinkState& link_state, const ConnectedDevice& device, SpiLink& link,
                       ScanView& view, PortClaim& claim, const QStringList& lpt_paths,
                       const AccessRefused& refused, IdentifyCells& reply) {
    ScanOutcome outcome;
    // Kept apart from outcome.Refused_Path so that a refused serial port found later still wins;
    // merged at the end.
    QString refused_lpt;
    // After a port was tried (identify: a transaction can run there): true
    // when the scan ends, with a device found or stopped by the user.
    const auto ends_scan = [&](bool identify) {
        // The port is recorded before identification, so Tried lists it whether or not a device
        // answers.
        if (identify) {
            outcome.Tried << Scanned_Port_Text(
                Port_Name_Text(link_state.Port_Index, link_state.LPT_Base),
                Port_Device_File(link_state, link.Port_Io(), link.Comm()));
        }
        // With identify false, Identify_Device is not called, but Scan_Stopped below is still
        // checked, so a closed window also ends the scan on a skipped port.
        if (identify && Identify_Device(device, link, reply) == IdentifyResult::Known_Device) {
            ++outcome.Devices;
            // When the view asks to go on, Devices keeps counting each answer and Found stays
            // false.
            if (!view.Scan_On_After(reply)) {
                outcome.Found = true;
                return true;
            }
        }
        if (view.Scan_Stopped()) {
            outcome.Stopped = true;
            // A stopped scan keeps no lock.
            claim.Let_Go();
            return true;
        }
        return false;
    };
    // The port Port_Index names is held by another program: said, and left
    // alone.
    const auto held_elsewhere = [&] {
        const QString device_file = Port_Device_File(link_state, link.Port_Io(), link.Comm());
        // A successful Hold means the lock is now kept in claim and the probe may go ahead.
        if (claim.Hold(device_file)) {
            return false;
        }
        const QString text =
            Port_In_Use_Text(Port_Name_Text(link_state.Port_Index, link_state.LPT_Base),
                             device_file, claim.Holder());
        outcome.In_Use << text;
        view.Show_Port_In_Use(text);
        return true;
    };

    // At Port_Index 0 LPT_Base is not looked up, so the value already in link_state decides
    // whether the non-standard port is probed.
    for (link_state.Port_Index = 0; link_state.Port_Index <= 4; ++link_state.Port_Index) {
        if (link_state.Port_Index == 0) {
            view.Show_Progress(Trying_Non_Standard_Text());
        } else {
            link_state.LPT_Base = link.Port_Io().GetLPTPortAddress(link_state.Port_Index);
            view.Show_Progress(Trying_Lpt_Text(link_state.Port_Index));
            // A port the kernel lists still has its base address when its
            // device file refuses this user, so the check does not ask for 0.
            const int slot = link_state.Port_Index - 1;
            if (refused_lpt.isEmpty() && slot < lpt_paths.size() && refused &&
                refused(lpt_paths[slot])) {
                refused_lpt = lpt_paths[slot];
            }
        }
        // A base of 0 means no port, and then held_elsewhere is not called, so no lock is taken
        // for it; ends_scan(false) still checks for a stop.
        const bool probe = link_state.LPT_Base != 0 && !held_elsewhere();
        if (probe) {
            link.Prepare_Port();
        }
        if (ends_scan(probe)) {
            return outcome;
        }
    }

    SerialPort& comm = link.Comm();
    for (link_state.Port_Index = First_Com_Index; link_state.Port_Index <= Last_Com_Index;
         ++link_state.Port_Index) {
        const int com = link_state.Port_Index - 4;
        view.Show_Progress(Trying_Comm_Text(com));
        comm.Set_CommPort(com);
        comm.Set_Settings(Bridge_Line_Settings());
        // held_elsewhere runs only when Comm does not already read as open.
        if (comm.PortOpen() || held_elsewhere()) {
            continue;
        }
        if (!comm.Open()) {
            const QString path = comm.Device_Path(com);
            if (outcome.Refused_Path.isEmpty() && refused && refused(path)) {
                outcome.Refused_Path = path;
            }
            // Not_Opened names only ports whose device file exists.
            if (!path.isEmpty() && QFileInfo::exists(path)) {
                outcome.Not_Opened << Port_Not_Opened_Text(
                    Port_Name_Text(link_state.Port_Index, link_state.LPT_Base), path,
                    comm.Error_Text());
            }
            continue;
        }
        if (ends_scan(true)) {
            return outcome;
        }
    }

    // Nothing answered: the claim is released and Port_Index is left at 1.
    link_state.Port_Index = 1;
    claim.Let_Go();
    if (outcome.Refused_Path.isEmpty() && !refused_lpt.isEmpty()) {
        outcome.Refused_Path = refused_lpt;
        outcome.Refused_Kind = PortKind::Parallel;
    }
    return outcome;
}
