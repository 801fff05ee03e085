#include "settings/backup.h"

#include <QFile>
#include <QFileInfo>

#include "settings/ini_file.h"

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
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        return;
    }
    QFile::rename(path, backup);
}

bool Write_File_With_Backup(const QString& path, const QByteArray& contents, Backup_Naming naming) {
    bool moved = false;
    const bool written = Write_File_Atomically(path, contents, [&] {
        const bool had_file = QFileInfo(path).isFile();
        Backup_File(path, naming);
        moved = had_file && !QFileInfo::exists(path);
    });
    // The new file could not take its place: bring the previous one back.
    if (!written && moved) {
        QFile::rename(Backup_Name(path, naming), path);
    }
    return written;
}
