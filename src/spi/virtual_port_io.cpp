/*
 * Models parallel-port registers in memory and records every accepted access in accesses_.
 * Data-register writes drive an attached SpiSlave bit by bit, and the status register reports the
 * slave's out bit on the Miso line. failing_ makes address lookups return 0 and every access fail.
 */
#include "spi/virtual_port_io.h"

#include "spi/spi_slave.h"

VirtualPortIo::VirtualPortIo() {
    // LPT1 answers at 0x378; the other three have no address (0).
    lpt_bases_ = {{1, 0x378}, {2, 0}, {3, 0}, {4, 0}};
}

void VirtualPortIo::Set_LPT_Address(int lpt_number, std::uint16_t base) {
    lpt_bases_[lpt_number] = base;
}

void VirtualPortIo::Add_Base(std::uint16_t base) {
    extra_bases_.push_back(base);
}

std::uint16_t VirtualPortIo::GetLPTPortAddress(int lpt_number) {
    if (failing_) {
        return 0;
    }
    const auto it = lpt_bases_.find(lpt_number);
    return it == lpt_bases_.end() ? 0 : it->second;
}

// An address maps to register 0 (data), 1 (status) or 2 (control) when it lies 0 to 2 above a
// nonzero base. Numbered LPT bases are checked before extra bases. For example, 0x37A gives 2.
std::optional<int> VirtualPortIo::Register_Of(std::uint16_t address) const {
    auto offset_from = [address](std::uint16_t base) -> std::optional<int> {
        if (base != 0 && address >= base && address - base <= 2) {
            return address - base;
        }
        return std::nullopt;
    };
    for (const auto& [lpt, base] : lpt_bases_) {
        if (auto reg = offset_from(base)) {
            return reg;
        }
    }
    for (std::uint16_t base : extra_bases_) {
        if (auto reg = offset_from(base)) {
            return reg;
        }
    }
    return std::nullopt;
}

bool VirtualPortIo::Outp(std::uint16_t address, std::uint8_t value) {
    const auto reg = failing_ ? std::nullopt : Register_Of(address);
    // The status register cannot be written. Such a write, like one to an unknown address, fails
    // and is not recorded.
    if (!reg || *reg == 1) {
        return false;
    }
    accesses_.push_back({true, address, value});
    if (*reg == 2) {
        control_ = value;
        return true;
    }
    const std::uint8_t old_data = data_;
    data_ = value;
    Drive_Slave(old_data, value);
    return true;
}

std::optional<std::uint8_t> VirtualPortIo::Inp(std::uint16_t address) {
    const auto reg = failing_ ? std::nullopt : Register_Of(address);
    if (!reg) {
        return std::nullopt;
    }
    std::uint8_t value = 0;
    switch (*reg) {
        case 0:
            value = data_;
            break;
        case 1:
            // The status read carries only the Miso bit (8); every other bit reads 0.
            value = Input_Line() ? spi_pins::Miso : 0;
            break;
        default:
            value = control_;
            break;
    }
    accesses_.push_back({false, address, value});
    return value;
}

bool VirtualPortIo::Input_Line() const {
    if (held_input_) {
        return *held_input_;
    }
    // A held input level overrides everything. Without a slave, or outside a selected transaction,
    // the line reads high.
    return slave_ != nullptr && selected_ ? miso_ : true;
}

// Clearing the select bit starts a transaction at bit 0, and setting it ends the transaction. On
// the end, MISO returns high and no clock edge is considered.
void VirtualPortIo::Drive_Slave(std::uint8_t old_data, std::uint8_t new_data) {
    const bool select_low = (new_data & spi_pins::Select) == 0;
    if (select_low && !selected_) {
        selected_ = true;
        bit_index_ = 0;
        if (slave_ != nullptr) {
            slave_->Begin_Transaction();
        }
    } else if (!select_low && selected_) {
        selected_ = false;
        miso_ = true;
        if (slave_ != nullptr) {
            slave_->End_Transaction();
        }
        return;
    }
    if (!selected_ || (old_data & spi_pins::Clock) != 0 || (new_data & spi_pins::Clock) == 0) {
        return;  // only a rising clock edge under select moves a bit
    }
    // At the first bit of each byte, the slave names its out byte (0xFF with no slave) before it
    // learns the incoming byte.
    if (bit_index_ == 0) {
        out_byte_ = slave_ != nullptr ? slave_->Next_Out_Byte() : 0xFF;
        in_byte_ = 0;
    }
    const int bit = 7 - bit_index_;
    in_byte_ =
        static_cast<std::uint8_t>(in_byte_ | ((new_data & spi_pins::Mosi) != 0 ? 1 << bit : 0));
    // MISO changes on the rising edge, so Shift_Byte's read after the falling edge sees this bit.
    miso_ = ((out_byte_ >> bit) & 1) != 0;
    // After eight rising edges, the collected byte goes to the slave and the count restarts.
    if (++bit_index_ == 8) {
        bit_index_ = 0;
        if (slave_ != nullptr) {
            slave_->Byte_In(in_byte_);
        }
    }
}
