#pragma once

#include <map>
#include <optional>
#include <vector>

#include "spi/port_io.h"

class SpiSlave;

// A parallel port without hardware, for tests and the in-process device
// models. One set of lines answers at every configured base address
// (LPT1 = 0x378 unless changed, plus any extra bases). Every register access
// is recorded. The lines drive an optional SPI slave: select (data bit 2)
// going low begins a transaction, a rising clock edge (data bit 0) samples
// the data line (bit 1) and presents the slave's next bit on status bit 3,
// where the read after the falling edge finds it; select going high ends it.
class VirtualPortIo : public PortIo {
  public:
    struct Access {
        bool write;
        std::uint16_t address;
        std::uint8_t value;
        bool operator==(const Access&) const = default;
    };

    VirtualPortIo();

    bool Outp(std::uint16_t address, std::uint8_t value) override;
    std::optional<std::uint8_t> Inp(std::uint16_t address) override;
    std::uint16_t GetLPTPortAddress(int lpt_number) override;
    bool IsWinNT() override { return is_nt_; }
    // Only a base the lines answer at is a port of this system.
    bool Port_Permitted(std::uint16_t base) override { return Register_Of(base) == 0; }

    // Base address of LPT n (0 = no such port).
    void Set_LPT_Address(int lpt_number, std::uint16_t base);
    // Answers at another base address as well (a non-standard port).
    void Add_Base(std::uint16_t base);
    void Set_Is_NT(bool is_nt) { is_nt_ = is_nt; }
    // Every access fails, as when no port library can be had.
    void Set_Failing(bool failing) { failing_ = failing; }

    // Holds the input line (status bit 3) at a level, whatever the slave does.
    void Hold_Input(bool high) { held_input_ = high; }
    void Release_Input() { held_input_.reset(); }
    // The device on the lines; nullptr detaches it. Not owned.
    void Attach_Slave(SpiSlave* slave) { slave_ = slave; }

    const std::vector<Access>& Accesses() const { return accesses_; }
    void Clear_Accesses() { accesses_.clear(); }
    std::uint8_t Data_Register() const { return data_; }
    std::uint8_t Control_Register() const { return control_; }
    bool Selected() const { return selected_; }

  private:
    // The register an address names (0 data, 1 status, 2 control), or none.
    std::optional<int> Register_Of(std::uint16_t address) const;
    void Drive_Slave(std::uint8_t old_data, std::uint8_t new_data);
    bool Input_Line() const;

    std::map<int, std::uint16_t> lpt_bases_;
    std::vector<std::uint16_t> extra_bases_;
    bool is_nt_ = true;
    bool failing_ = false;
    std::optional<bool> held_input_;
    SpiSlave* slave_ = nullptr;
    std::vector<Access> accesses_;

    std::uint8_t data_ = 4;  // idle: select high
    std::uint8_t control_ = 0;
    bool selected_ = false;
    int bit_index_ = 0;  // bits of the current byte clocked so far
    std::uint8_t out_byte_ = 0;
    std::uint8_t in_byte_ = 0;
    bool miso_ = true;  // the slave's output line; released it reads high
};
