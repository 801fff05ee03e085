#include "settings/settings_backup.h"

#include <QDir>

QString Settings_Backup_Path(const QString& start_dir, const QString& kind, const QString& user_id,
                             const QDateTime& when, const QString& extension) {
    QString id;
    for (const QChar c : user_id.trimmed()) {
        id += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    }
    if (id.isEmpty()) {
        id = QStringLiteral("NoID");
    }
    const QString name = kind + QLatin1Char('_') + id + QLatin1Char('_') +
                         when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + extension;
    return QDir(start_dir.isEmpty() ? QStringLiteral(".") : start_dir)
        .filePath(QStringLiteral("backups/") + name);
}
