#pragma once

// Parallel-port I/O whose devices answer a scripted byte sequence bit by bit
// and which keeps every write.

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "spi/port_io.h"

struct PortWrite {
    std::uint16_t Address;
    std::uint8_t Value;
    bool operator==(const PortWrite&) const = default;
};

class FakePortIo : public PortIo {
  public:
    // lpt number -> base address; base address -> reply bytes of its device.
    std::map<int, std::uint16_t> Bases;
    std::map<std::uint16_t, std::vector<std::uint8_t>> Replies;
    std::vector<PortWrite> Writes;
    bool Nt = true;

    bool Outp(std::uint16_t address, std::uint8_t value) override {
        Writes.push_back({address, value});
        const bool select_low = (value & 4) == 0;
        if (select_low && !select_low_) {
            bit_ = 0;  // a transaction starts
        }
        select_low_ = select_low;
        return true;
    }
    std::optional<std::uint8_t> Inp(std::uint16_t address) override {
        const auto found = Replies.find(static_cast<std::uint16_t>(address - 1));
        if (found == Replies.end()) {
            return 0;
        }
        const std::size_t byte = bit_ / 8;
        const int shift = 7 - static_cast<int>(bit_ % 8);
        ++bit_;
        const std::uint8_t value = byte < found->second.size() ? found->second[byte] : 0;
        return ((value >> shift) & 1) != 0 ? 8 : 0;
    }
    std::uint16_t GetLPTPortAddress(int lpt_number) override {
        const auto found = Bases.find(lpt_number);
        return found == Bases.end() ? 0 : found->second;
    }
    bool IsWinNT() override { return Nt; }
    // LPT n is /dev/parport(n-1), as on a system without a port map.
    QString Lpt_Device(int lpt_number) const override {
        return QStringLiteral("/dev/parport%1").arg(lpt_number - 1);
    }
    QString Lpt_Device_At(std::uint16_t base) override {
        for (const auto& [lpt, lpt_base] : Bases) {
            if (lpt_base == base) {
                return Lpt_Device(lpt);
            }
        }
        return QString();
    }

  private:
    bool select_low_ = false;
    std::size_t bit_ = 0;
};
