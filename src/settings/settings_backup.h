#pragma once

#include <QDateTime>
#include <QString>

// A setup file the program keeps of a device's settings, in a folder beside
// the program's settings files, named by device kind, user ID and date and
// time:
//     <start dir>/<folder>/SpeedControl_AB1_20261215-093012.osc
// A user ID that is empty reads "NoID"; characters that do not belong in a
// file name become "_".
QString Kept_Settings_Path(const QString& start_dir, const QString& folder, const QString& kind,
                           const QString& user_id, const QDateTime& when, const QString& extension);

// The name's part before the date: "SpeedControl_AB1_".
QString Kept_Settings_Prefix(const QString& kind, const QString& user_id);

// Where an editor keeps a device's settings before a firmware upgrade: the
// "backups" folder, one setup file per upgrade.
QString Settings_Backup_Path(const QString& start_dir, const QString& kind, const QString& user_id,
                             const QDateTime& when, const QString& extension);
