#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "spi/spi_slave.h"

// Passes every transaction on to the device, but the next few answer other
// bytes at some positions: a line that corrupts a read now and then.
class AlteredReplies : public SpiSlave {
  public:
    explicit AlteredReplies(SpiSlave& device) : device_(device) {}

    // Reply byte position -> the byte answered instead, one map for each of
    // the next transactions.
    std::deque<std::map<int, int>> Next;

    void Begin_Transaction() override {
        device_.Begin_Transaction();
        position_ = 0;
        current_.clear();
        if (!Next.empty()) {
            current_ = Next.front();
            Next.pop_front();
        }
    }
    std::uint8_t Next_Out_Byte() override {
        const std::uint8_t byte = device_.Next_Out_Byte();
        const auto altered = current_.find(position_);
        return altered != current_.end() ? static_cast<std::uint8_t>(altered->second) : byte;
    }
    void Byte_In(std::uint8_t value) override {
        device_.Byte_In(value);
        ++position_;
    }
    void End_Transaction() override { device_.End_Transaction(); }

  private:
    SpiSlave& device_;
    std::map<int, int> current_;
    int position_ = 0;
};
