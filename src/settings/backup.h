#pragma once

#include <QString>

// The backup name: everything up to and including the last "." followed by
// "bak", or the path followed by ".bak" when it holds no ".".
QString Backup_Name(const QString& path);
// Renames an existing file to its backup name, replacing an older backup.
void Backup_File(const QString& path);
