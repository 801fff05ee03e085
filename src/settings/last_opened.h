#pragma once

#include <QString>

struct SessionState;
struct WindowExtent;

// kind 1 = Motor Interface editor (MotorInterface.Ini), 2 = Speed Control
// editor (SpeedControl.Ini). The editor sets Editor_INI_File first and builds
// its File-menu entries from Last_Opened afterwards.

// The editors keep at most this many recently opened files.
inline constexpr int Last_Opened_Max = 5;

// Start_Dir + "/MotorInterface.Ini" for kind 1, + "/SpeedControl.Ini" for kind 2.
QString Editor_INI_Path(const QString& start_dir, int kind);

// Open_Left, Open_Top (centred defaults from the editor window's extent),
// Last_Opened_Count and Last_Opened (exactly Last_Opened_Count entries, a
// missing entry empty). A count that is not a number, or is negative, reads 0;
// one above Last_Opened_Max reads Last_Opened_Max, as a hand-edited file
// cannot make the list longer than the editors keep it.
void Load_Last_Opened(SessionState& session, int kind, const WindowExtent& extent);
// Rewrites the editor settings file whole (the old file becomes its backup):
// version, position, count and the list, entry i under "File" + i; at most
// Last_Opened_Max entries.
void Save_Last_Opened(SessionState& session, int kind);
