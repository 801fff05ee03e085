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

// For timing runs (bench/): when SPI_INTERFACE_EXIT_WHEN_READY is set, the
// program ends as soon as the start-up has opened the device window (which
// has read its device), after triggering that window's Recall!
// SPI_INTERFACE_RECALLS times (default none); it prints the status line
// first.
bool Exit_When_Ready_Requested();
void Exit_When_Ready(frmNRV_SPI_InterFace& window, const LinkState& link);
