/*
 * Builds the names of kept setup files. Each name is the device kind, then the user ID reduced to
 * ASCII letters and digits, then a time stamp to the second and the extension. The name sits in a
 * named folder under the start directory, and the backup path is that name in the "backups"
 * folder.
 */
#include "settings/settings_backup.h"

#include <QDir>

QString Kept_Settings_Prefix(const QString& kind, const QString& user_id) {
    QString id;
    for (const QChar c : user_id.trimmed()) {
        // Trimmed first, then each character outside ASCII letters and digits is replaced one for
        // one: " A-1 é " gives "A_1__", not a shorter ID.
        id += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    }
    if (id.isEmpty()) {
        id = QStringLiteral("NoID");
    }
    return kind + QLatin1Char('_') + id + QLatin1Char('_');
}

QString Kept_Settings_Path(const QString& start_dir, const QString& folder, const QString& kind,
                           const QString& user_id, const QDateTime& when,
                           const QString& extension) {
    const QString name = Kept_Settings_Prefix(kind, user_id) +
                         when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + extension;
    return QDir(start_dir.isEmpty() ? QStringLiteral(".") : start_dir)
        .filePath(folder + QLatin1Char('/') + name);
}

QString Settings_Backup_Path(const QString& start_dir, const QString& kind, const QString& user_id,
                             const QDateTime& when, const QString& extension) {
    return Kept_Settings_Path(start_dir, QStringLiteral("backups"), kind, user_id, when, extension);
}
