#pragma once

class QWidget;
struct SessionState;

// Hands control back when a device window closes: Last_Left and Last_Top =
// the closing window's centre in twips, then the main window is shown again
// centred on that point.
void Return_To_Main_Window(QWidget* main_window, QWidget* closing_window, SessionState& session);

// The parts of that hand-over: Last_Left and Last_Top = the closing window's
// centre in twips; a window shown centred on that point.
void Record_Closing_Centre(const QWidget& closing_window, SessionState& session);
void Show_Centred_On_Last(QWidget& window, const SessionState& session);
