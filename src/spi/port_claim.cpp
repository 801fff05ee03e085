/*
 * Keeps at most one PortLock, for the port the link uses, and maps a link state to the device file
 * that lock is keyed on. Hold first clears the last refusal. It keeps a lock already held on the
 * same resolved device; otherwise it lets go before it takes the new lock.
 */
#include "spi/port_claim.h"

#include "core/link_state.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"
#include "spi/serial_port_map.h"

namespace {}  // namespace

PortClaim::PortClaim(QString folder) : folder_(std::move(folder)) {}

PortClaim::~PortClaim() = default;

bool PortClaim::Hold(const QString& device_file) {
    holder_ = PortHolder{};
    if (device_file.isEmpty()) {
        Let_Go();
        return true;
    }
    // The compare is made after Canonical_Device, so a link to the held device counts as the same
    // port.
    if (lock_ && lock_->Held() && lock_->Device() == Canonical_Device(device_file)) {
        return true;
    }
    // Let go first: within one process, a second lock on the same file
    // would be refused by the first.
    Let_Go();
    auto lock = std::make_unique<PortLock>(device_file, folder_);
    // The refused lock is dropped, and lock_ stays empty because of the Let_Go above.
    if (lock->Refused()) {
        holder_ = lock->Holder();
        return false;
    }
    lock_ = std::move(lock);
    return true;
}

void PortClaim::Let_Go() {
    lock_.reset();
}

QString PortClaim::Held_Device() const {
    return lock_ && lock_->Held() ? lock_->Device() : QString();
}

QString Port_Device_File(const LinkState& link, PortIo& port_io, const SerialPort& comm) {
    // Indices from First_Com_Index up are COM ports, those from 1 up to that point are LPT
    // numbers, and any lower index means the non-standard address; an LPT_Base of 0 gives no file.
    if (link.Port_Index >= First_Com_Index) {
        return Serial_Device_File(comm.Device_Path(link.Port_Index - 4));
    }
    if (link.Port_Index >= 1) {
        return port_io.Lpt_Device(link.Port_Index);
    }
    return link.LPT_Base != 0 ? port_io.Lpt_Device_At(link.LPT_Base) : QString();
}
