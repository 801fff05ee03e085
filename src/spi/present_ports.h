#pragma once

#include <QStringList>

struct HardwareIni;

// The serial ports a plugged-in bridge may appear on: the system's serial
// ports and every COM path SPI_Hardware.Ini maps, as far as their device
// files exist now (a link counts when what it points to exists). Parallel
// ports are not plugged in while the program runs.
QStringList Present_Ports(const HardwareIni& ini);
