/*
 * Writes a support report on request. A save dialog proposes a time-stamped file in the start
 * directory. The report is then built from the session, the system's serial ports and the link's
 * recent transactions, and written through Save_File, with a warning box if that fails.
 */
#include "windows/connection/save_diagnostics.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "core/app_version.h"
#include "core/session_state.h"
#include "settings/safe_save.h"
#include "spi/diagnostics_report.h"
#include "spi/hardware_ini.h"
#include "spi/serial_port_map.h"
#include "spi/transaction_ring.h"

void Save_Diagnostics(QWidget* parent, const SessionState& session, const TransactionRing& ring) {
    const QString title = QStringLiteral("Save Diagnostics");
    // The stamp has the form yyyyMMdd-HHmmss, so names sort by time, and two saves in the same
    // second propose the same name.
    const QString suggested =
        QDir(session.Start_Dir)
            .filePath(
                QStringLiteral("spi-diagnostics-%1.txt")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested,
                                                      QStringLiteral("Text files (*.txt)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty()) {
        return;
    }
    DiagnosticsInput input;
    input.Program = QString::fromLatin1(App_Title) + QLatin1Char(' ') + session.App_Version;
    input.Start_Dir = session.Start_Dir;
    input.System_Hardware_Dir = System_Hardware_Ini_Dir;
    input.System_Ports = System_Serial_Ports();
    input.Transactions = ring.Lines();
    input.Dropped = ring.Dropped();
    const SaveResult saved = Save_File(path, Diagnostics_Report(input).toUtf8());
    if (!saved.Saved) {
        QMessageBox::warning(parent, title,
                             QStringLiteral("%1 could not be written: %2").arg(path, saved.Reason));
    }
}
