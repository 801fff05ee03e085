#pragma once

#include <cstdint>

class Clock;
class DelayTimer;
class PortIo;
class SerialPort;
struct SharedState;

// One SPI transaction at a time, on the port chosen by Port_Index: bits
// shifted on the parallel-port lines, or one framed packet to the USB/serial
// bridge.
class SpiLink {
  public:
    SpiLink(SharedState& state, PortIo& port_io, SerialPort& comm, DelayTimer& delay, Clock& clock);

    // Sends Tx_Buffer(0..last); the outcome is in Rx_Buffer (cell 1 = 0 when
    // nothing answered). Refused while another transaction or wait runs:
    // then nothing is sent and cell 1 reads 0.
    void SPI_Transfer(int command, int last);

    // Exchanges one byte on the parallel port, most significant bit first.
    int Shift_Byte(int value);
    // Measures the busy-wait counts against the clock.
    void Calibrate();
    // Waits at least ms milliseconds with the windows live.
    void Delay_MSec(std::int32_t ms);
    // Every cell of Rx_Buffer = 255.
    void Clear_Rx_Buffer();
    // Before a probe at start-up: control 15, control 11, data 4.
    void Prepare_Port();
    // Data register back to idle (4); used before a reconnect.
    void Idle_Port();

    // True while a transaction or a wait is in progress. Command handlers
    // that would start a transaction return at once while this holds; a
    // transaction asked for anyway is refused (see SPI_Transfer).
    bool Busy() const;

    SharedState& State() { return state_; }
    PortIo& Port_Io() { return port_io_; }
    SerialPort& Comm() { return comm_; }
    DelayTimer& Delay() { return delay_; }

  private:
    void Parallel_Transfer(int command, int last);
    void Serial_Transfer(int last);
    // Receive cell k = value, when the buffer has that cell.
    void Set_Rx(int k, int value);
    int Tx(int k) const;

    SharedState& state_;
    PortIo& port_io_;
    SerialPort& comm_;
    DelayTimer& delay_;
    Clock& clock_;
    bool in_transaction_ = false;
};
