#pragma once

#include <QString>

class IniDocument;
struct SessionState;

// What both editors' setup files share: where a setup path points and whether
// a file holds a setup to load.

// The file a setup path names: a relative path is taken from Start_Dir.
QString Setup_File_Path(const SessionState& session, const QString& path);

// Whether a setup file holds a setup to load: it was read, and its "[Setup]"
// section holds at least one key. A missing, unreadable or empty file, or
// one cut off before its setup, is no setup: loading it would put every
// default in place as if the file had held them.
bool Setup_File_Loadable(const IniDocument& file);
