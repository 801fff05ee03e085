#pragma once

#include <QByteArray>
#include <QString>

// How a file's backup is named. Settings files: everything up to and
// including the last "." followed by "bak" ("SpeedControl.Ini" ->
// "SpeedControl.bak"), or the path followed by ".bak" when it holds no ".".
// Setup files keep their whole name ("Job.osc" -> "Job.osc.bak"), so that a
// setup file never shares its backup with a settings file or another
// editor's setup file of the same name.
enum class Backup_Naming { Replace_Extension, Append };
QString Backup_Name(const QString& path, Backup_Naming naming = Backup_Naming::Replace_Extension);
// Renames an existing file to its backup name, replacing an older backup in
// one step.
void Backup_File(const QString& path, Backup_Naming naming = Backup_Naming::Replace_Extension);

// Writes a settings or setup file whole and keeps the previous file as its
// backup (see Save_File): the file's name always holds the whole old or the
// whole new file, and a failed write leaves the file and its backup as they
// were. reason, when given, receives the system's message on failure.
bool Write_File_With_Backup(const QString& path, const QByteArray& contents,
                            Backup_Naming naming = Backup_Naming::Replace_Extension,
                            QString* reason = nullptr);
