#pragma once

class QMainWindow;
class QWidget;
struct SessionState;

// Where an editor window stands, kept in the session in twips.

// Reads the editor's settings file (kind 1 Motor Interface, 2 Speed Control)
// with the window's and the screen's extent, so a file without a position
// centres the window, and moves the window to Open_Left, Open_Top.
void Place_Editor_Window(QWidget& window, SessionState& session, int kind);

// Records a normal (not minimised or maximised) window's position: Open_Left
// and Open_Top its top left corner, Last_Left and Last_Top its centre.
void Record_Editor_Position(const QWidget& window, SessionState& session);

// Gives the window's client area (its central widget) a fixed size in twips;
// the window follows at once, with the client area below the menu bar, also
// when the size did not change.
void Set_Client_Size(QMainWindow& window, int width, int height);
