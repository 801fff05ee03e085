#pragma once

#include <QString>

struct ScanOutcome;

// What spictl says when the scan found no device, one line after another:
// the main window's heading, the ports tried, the ports another program
// holds or that did not open, the advice on permissions and cable, and
// where to go next: --port, and the port map of SPI_Hardware.Ini.
// hardware_ini: the file that was read (empty: there is none).
QString No_Device_Message(const ScanOutcome& outcome, const QString& hardware_ini);
