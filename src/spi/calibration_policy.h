#pragma once

class PortIo;
struct LinkState;

// Whether Calibrate's busy-wait counts will be used: they time the parallel
// port's lines only, so a start-up that probes no parallel port and a command
// sent through the serial bridge need no calibration (it freezes the windows
// for half a second). The delay-count switch (-c) shows the counts, so it
// always calibrates.
bool Calibration_Needed(bool show_delay_counts, bool parallel_port_in_use);

// Before the start-up scan: a non-standard address is set (LPT_Base), or the
// system has one of LPT1..LPT4.
bool Start_Up_Probes_Parallel_Port(const LinkState& link, PortIo& port_io);
// Before a command: the device is reached through a parallel port (Port_Index
// 0 non-standard, 1..4 LPT1..LPT4).
bool Connected_Through_Parallel_Port(const LinkState& link);
