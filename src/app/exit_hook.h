#pragma once

#include <QString>

class frmNRV_SPI_InterFace;
struct LinkState;

// The connection status in one line:
//   "Connected - Comm1; Last Connected: SPEED CONTROL; window: <title>" or
//   "Disconnected; Could not establish communications with an SPI Device."
QString Connection_Status_Line(const frmNRV_SPI_InterFace& window, const LinkState& link);

// For runs without a screen (end-to-end tests): when the environment variable
// SPI_INTERFACE_EXIT_AFTER_MS holds a number N, the program prints the
// connection status line to standard output after N ms and closes the main
// window as "Exit" would (the settings are saved).
void Install_Exit_Hook(frmNRV_SPI_InterFace& window, const LinkState& link);
