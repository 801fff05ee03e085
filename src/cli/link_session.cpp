/*
 * Builds the port backends and the SpiLink over the shared state and brings the link to a device
 * in one of two ways. It either uses the port the caller chose, after locking it and, for a
 * parallel port, calibrating, or it runs the port scan. Find_Device stops at the first device.
 * List_Devices hands each device met to a Listing callback, which ScanProgress passes on from the
 * scan along with progress and port-in-use notes. The destructor closes the serial port before the
 * link goes.
 */
#include "cli/link_session.h"

#include <unistd.h>

#include "cli/exit_codes.h"
#include "cli/no_device_text.h"
#include "cli/output.h"
#include "core/device_kind.h"
#include "core/shared_state.h"
#include "spi/calibration_policy.h"
#include "spi/connection_texts.h"
#include "spi/delay_timer.h"
#include "spi/linux_port_io.h"
#include "spi/port_scan.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"

namespace {

// The scan's progress on standard error, and the listing's hook.
class ScanProgress : public ScanView {
  public:
    // listing is null for Find_Device, so the scan stops at the first device it finds.
    ScanProgress(const Output& out, const LinkSession::Listing* listing)
        : out_(out), listing_(listing) {}
    // On a terminal only: a script reading standard error wants the outcome.
    void Show_Progress(const QString& text) override {
        if (::isatty(STDERR_FILENO) != 0) {
            out_.Note(text);
        }
    }
    bool Scan_Stopped() const override { return false; }
    void Show_Port_In_Use(const QString& text) override { out_.Note(text); }
    // reply[1] is the identification letter, as Find_Device reads it; returning true lets the scan
    // go on past this device.
    bool Scan_On_After(const IdentifyCells& reply) override {
        if (listing_ == nullptr) {
            return false;
        }
        (*listing_)(reply[1], reply);
        return true;
    }

  private:
    const Output& out_;
    const LinkSession::Listing* listing_;
};

}  // namespace

LinkSession::LinkSession(SharedState& state, const std::optional<PortChoice>& choice,
                         const QString& lock_folder)
    : state_(state),
      choice_(choice),
      hardware_(Load_Hardware_Ini(state.Start_Dir)),
      claim_(lock_folder) {
    // A device path takes the place of slot 1 of the hardware table: a COM choice of /dev/ttyUSB3
    // becomes COM1 with that path, and any kind but LPT is put in the COM table.
    if (choice_ && !choice_->Path.isEmpty()) {
        if (choice_->What == PortChoice::Kind::Lpt) {
            hardware_.Lpt_Path[1] = choice_->Path;
        } else {
            hardware_.Com_Path[1] = choice_->Path;
        }
        choice_->Number = 1;
    }
    // The backends are built after the path override above, so they are made from the edited
    // hardware table.
    port_io_ = std::make_unique<LinuxPortIo>(hardware_);
    comm_ = std::make_unique<QtSerialPort>(hardware_);
    delay_ = std::make_unique<DelayTimer>(state_);
    link_ = std::make_unique<SpiLink>(state_, *port_io_, *comm_, *delay_, clock_);
    state_.Is_NT = port_io_->IsWinNT();
}

LinkSession::~LinkSession() {
    if (link_ && comm_->PortOpen()) {
        comm_->Close();
    }
    link_.reset();
}

QString LinkSession::Port_Name() const {
    if (!state_.Sim_Device.isEmpty()) {
        return QStringLiteral("simulated");
    }
    return Port_Name_Text(state_.Port_Index, state_.LPT_Base);
}

QString LinkSession::Port_Path() const {
    if (!state_.Sim_Device.isEmpty()) {
        return QString();
    }
    return Port_Device_File(state_, *port_io_, *comm_);
}

// The lock is keyed by the device file; on refusal the message names the program holding it.
bool LinkSession::Hold_Chosen_Port(const Output& out) {
    const QString device_file = Port_Path();
    if (claim_.Hold(device_file)) {
        return true;
    }
    out.Error(Port_In_Use_Text(Port_Name(), device_file, claim_.Holder()));
    return false;
}

void LinkSession::Calibrate_If_Parallel() {
    if (Calibration_Needed(state_.Show_Delay_Counts, Connected_Through_Parallel_Port(state_))) {
        link_->Calibrate();
    }
}

// Called only with a choice. Each kind checks that the port exists or is permitted before it
// changes the state, and it takes the lock before any open. A serial port returns here on success,
// without calibration or Prepare_Port; LPT and raw-address choices fall through to both.
bool LinkSession::Use_Chosen_Port(const Output& out) {
    switch (choice_->What) {
        case PortChoice::Kind::Com: {
            // COMn is index n + 4, so COM1 is 5.
            state_.Port_Index = choice_->Number + 4;
            comm_->Set_CommPort(choice_->Number);
            comm_->Set_Settings(Bridge_Line_Settings());
            const QString path = comm_->Device_Path(choice_->Number);
            if (path.isEmpty()) {
                out.Error(QStringLiteral("COM%1 stands for no serial device on this system")
                              .arg(choice_->Number));
                return false;
            }
            if (!Hold_Chosen_Port(out)) {
                return false;
            }
            if (!comm_->Open()) {
                out.Error(Port_Not_Opened_Text(Port_Name(), path, comm_->Error_Text()));
                // The permission advice is given only when the refusal was one of access rights.
                if (Access_Refused(path)) {
                    out.Error(Permission_Advice_Line(path, PortKind::Serial).trimmed());
                }
                return false;
            }
            return true;
        }
        case PortChoice::Kind::Lpt: {
            state_.Port_Index = choice_->Number;
            state_.LPT_Base = port_io_->GetLPTPortAddress(choice_->Number);
            // A base address of 0 means the system has no such LPT port.
            if (state_.LPT_Base == 0) {
                const QString path = port_io_->Lpt_Device(choice_->Number);
                out.Error(QStringLiteral("LPT%1 (%2) is no parallel port of this system")
                              .arg(choice_->Number)
                              .arg(path));
                if (Access_Refused(path)) {
                    out.Error(Permission_Advice_Line(path, PortKind::Parallel).trimmed());
                }
                return false;
            }
            if (!Hold_Chosen_Port(out)) {
                return false;
            }
            break;
        }
        case PortChoice::Kind::Address:
            if (!port_io_->Port_Permitted(choice_->Base)) {
                out.Error(Port_Not_Permitted_Text(choice_->Base));
                return false;
            }
            state_.Port_Index = 0;
            state_.LPT_Base = choice_->Base;
            if (!Hold_Chosen_Port(out)) {
                return false;
            }
            break;
    }
    Calibrate_If_Parallel();
    link_->Prepare_Port();
    return true;
}

void LinkSession::No_Device(const Output& out, const ScanOutcome& outcome) const {
    out.Error(No_Device_Message(outcome, Hardware_Ini_Path(state_.Start_Dir)));
}

ScanOutcome LinkSession::Scan(ScanView& view, IdentifyCells& reply) {
    // As the main window's start-up: calibrated when a parallel port is
    // probed, the LPT device files named for the access check.
    if (Calibration_Needed(state_.Show_Delay_Counts,
                           Start_Up_Probes_Parallel_Port(state_, *port_io_))) {
        link_->Calibrate();
    }
    QStringList lpt_paths;
    for (int n = 1; n <= 4; ++n) {
        lpt_paths << port_io_->Lpt_Device(n);
    }
    return Scan_Ports(state_, state_, *link_, view, claim_, lpt_paths, &Access_Refused, reply);
}

LinkSession::Found LinkSession::Find_Device(const Output& out) {
    Found found;
    // Three paths: a simulated device, identified at once; the chosen port, which must answer as a
    // Known_Device; or the scan. Each failure sets No_Device with its message already written.
    if (!state_.Sim_Device.isEmpty()) {
        // The simulated device answers without a port.
        state_.Port_Index = First_Com_Index;
        Identify_Device(state_, *link_, found.Reply);
        found.Letter = found.Reply[1];
        return found;
    }
    if (choice_) {
        if (!Use_Chosen_Port(out)) {
            found.Exit = exit_code::No_Device;
            return found;
        }
        // Any identification result but Known_Device counts as no device on the chosen port.
        if (Identify_Device(state_, *link_, found.Reply) != IdentifyResult::Known_Device) {
            out.Error(QStringLiteral("no device answered on %1 %2").arg(Port_Name(), Port_Path()));
            found.Exit = exit_code::No_Device;
            return found;
        }
        found.Letter = found.Reply[1];
        return found;
    }
    ScanProgress progress(out, nullptr);
    const ScanOutcome outcome = Scan(progress, found.Reply);
    if (!outcome.Found) {
        No_Device(out, outcome);
        found.Exit = exit_code::No_Device;
        return found;
    }
    found.Letter = found.Reply[1];
    return found;
}

int LinkSession::List_Devices(const Output& out, const Listing& listing) {
    // With a simulated device or a chosen port at most one device is met, so this returns 0 or 1;
    // Find_Device has already written any failure.
    if (!state_.Sim_Device.isEmpty() || choice_) {
        Found found = Find_Device(out);
        if (found.Exit != 0) {
            return 0;
        }
        listing(found.Letter, found.Reply);
        return 1;
    }
    ScanProgress progress(out, &listing);
    // The scan hands each device to the listing as it meets it, so reply itself is not read here.
    IdentifyCells reply{};
    const ScanOutcome outcome = Scan(progress, reply);
    // The no-device message is written only when the scan met nothing at all.
    if (outcome.Devices == 0) {
        No_Device(out, outcome);
    }
    return outcome.Devices;
}
