#include "settings/backup.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "settings/safe_save.h"

QString Backup_Name(const QString& path, Backup_Naming naming) {
    if (naming == Backup_Naming::Append) {
        return path + QStringLiteral(".bak");
    }
    // The "." is looked for in the file name only: a dot in a folder name
    // ("/home/u/my.dir/notes") must not move the backup into another folder.
    const qsizetype name_start = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < name_start) {
        return path + QStringLiteral(".bak");
    }
    return path.left(dot + 1) + QStringLiteral("bak");
}

void Backup_File(const QString& path, Backup_Naming naming) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    const QString backup = Backup_Name(path, naming);
    if (backup == path) {
        return;  // a file named *.bak is its own backup: keep it where it is
    }
    // rename() replaces an older backup in one step: there is never a moment
    // without one.
    std::rename(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData());
}

bool Write_File_With_Backup(const QString& path, const QByteArray& contents, Backup_Naming naming,
                            QString* reason) {
    const SaveResult result = Save_File(path, contents, Backup_Name(path, naming));
    if (reason != nullptr) {
        *reason = result.Reason;
    }
    return result.Saved;
}
