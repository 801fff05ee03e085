#pragma once

#include <QByteArray>
#include <QString>

// The backup name: everything up to and including the last "." followed by
// "bak", or the path followed by ".bak" when it holds no ".".
QString Backup_Name(const QString& path);
// Renames an existing file to its backup name, replacing an older backup.
void Backup_File(const QString& path);

// Writes a settings or setup file whole and keeps the previous file as its
// backup. The new contents go to a temporary file first; only when that is
// complete does the old file become the backup and the new one take its
// place, so a failed write leaves the previous file (or its backup) intact.
bool Write_File_With_Backup(const QString& path, const QByteArray& contents);
