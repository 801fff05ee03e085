#pragma once

#include <QString>

class QLabel;

// The connection status an editor shows beside its buttons.

// The port of a live connection: "Connected - " + serial_word + the COM
// number for a serial port (port index 5 onwards is COM1 onwards),
// "Connected - LPT1" to "LPT4" for a standard parallel port, and
// "Connected - Non-Std LPT" for the non-standard one (index 0). The Speed
// Control writes the serial word "COMM", the Motor Interface "Comm".
QString Connected_Port_Text(int port_index, const QString& serial_word);

// The status label shows the text in black while connected and in red
// otherwise.
void Show_Connection_Label(QLabel* label, bool connected, const QString& text);
