#pragma once

#include <cstdint>

// The parallel port's data lines to the device: clock, data out (MOSI) and
// select; the device's data (MISO) comes back on a status line.
namespace spi_pins {
inline constexpr std::uint8_t Clock = 1;
inline constexpr std::uint8_t Mosi = 2;
inline constexpr std::uint8_t Select = 4;
inline constexpr std::uint8_t Miso = 8;
}  // namespace spi_pins

// The device end of an SPI link, one byte at a time. Reply byte k is what the
// device shifts out while request byte k goes in, so the device tells its next
// out byte before it learns the byte coming in.
class SpiSlave {
  public:
    virtual ~SpiSlave() = default;

    // The select line went low: a transaction starts.
    virtual void Begin_Transaction() = 0;
    // The byte the device shifts out for the next byte position.
    virtual std::uint8_t Next_Out_Byte() = 0;
    // The byte the master shifted in at that position.
    virtual void Byte_In(std::uint8_t value) = 0;
    // The select line went high again: the transaction is complete.
    virtual void End_Transaction() = 0;
};
