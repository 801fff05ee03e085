#pragma once

// A device on the SPI lines that answers with the given bytes in turn (255
// once they run out) and keeps what it received.

#include <cstdint>
#include <vector>

#include "spi/spi_slave.h"

class ScriptedSlave : public SpiSlave {
  public:
    explicit ScriptedSlave(std::vector<std::uint8_t> replies = {}) : replies_(replies) {}
    void Begin_Transaction() override {
        ++begins;
        next_ = 0;
    }
    std::uint8_t Next_Out_Byte() override {
        ++out_calls;
        return next_ < replies_.size() ? replies_[next_++] : 255;
    }
    void Byte_In(std::uint8_t value) override { received.push_back(value); }
    void End_Transaction() override { ++ends; }

    int begins = 0;
    int ends = 0;
    int out_calls = 0;
    std::vector<std::uint8_t> received;

  private:
    std::vector<std::uint8_t> replies_;
    std::size_t next_ = 0;
};
