#pragma once

#include <QDateTime>
#include <QString>

// Where an editor keeps a device's settings before a firmware upgrade: the
// "backups" folder beside the program's settings files, one setup file per
// upgrade, named by device kind, user ID and date and time:
//     <start dir>/backups/SpeedControl_AB1_20261215-093012.osc
// A user ID that is empty reads "NoID"; characters that do not belong in a
// file name become "_".
QString Settings_Backup_Path(const QString& start_dir, const QString& kind, const QString& user_id,
                             const QDateTime& when, const QString& extension);
