/*
 * Assembles a plain-text support report: the versions, the system, the serial and parallel port
 * paths with access checks, the settings files, and the kept transaction lines. Every settings
 * file and SPI_Hardware.Ini passes through Masked_Ini_Text. Masking goes by section and by key
 * name: everything in [Upgrade] is masked, as is any key that contains a secret-sounding word. At
 * most 64 KiB of each file is read.
 */
#include "spi/diagnostics_report.h"

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>

#include "spi/hardware_ini.h"
#include "spi/serial_port_map.h"

namespace {

const QString Masked = QStringLiteral("(masked)");
// The settings files kept in the start directory.
const char* const Settings_Files[] = {"SPI_Interface.Ini", "SpeedControl.Ini",
                                      "MotorInterface.Ini"};

bool Secret_Key(const QString& key) {
    // A case-insensitive substring match, so keys such as "AccessText" or "MotorKey" are masked
    // too.
    static const QRegularExpression secret(QStringLiteral("unlock|access|code|pass|secret|key"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(key).hasMatch();
}

// "exists, read and write allowed (group dialout)", "missing".
QString Permission_Text(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("missing");
    }
    const QByteArray native = QFile::encodeName(path);
    // access() checks the process's real user and group, so the text tells what this program
    // itself may do with the device. A link is followed, and its target is named as well.
    QString text = ::access(native.constData(), R_OK | W_OK) == 0
                       ? QStringLiteral("read and write allowed")
                       : QStringLiteral("read and write refused");
    if (info.isSymLink()) {
        text += QStringLiteral(", a link to ") + info.symLinkTarget();
    }
    return text + QStringLiteral(" (owner %1, group %2)").arg(info.owner(), info.group());
}

void Add_File(QString& report, const QString& path) {
    // Each file gets a "--- path" heading, followed by "(none)", the read error, or the masked
    // text.
    report += QStringLiteral("--- %1\n").arg(path);
    QFile file(path);
    if (!file.exists()) {
        report += QStringLiteral("(none)\n");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report += QStringLiteral("(cannot be read: %1)\n").arg(file.errorString());
        return;
    }
    // A settings file is small; a huge one is cut, not copied whole.
    constexpr qint64 Most = 64 * 1024;
    report += Masked_Ini_Text(file.read(Most));
    if (!file.atEnd()) {
        report += QStringLiteral("(the rest of the file is left out)\n");
    }
}

}  // namespace

QString Masked_Ini_Text(const QByteArray& text) {
    QString masked;
    bool in_upgrade = false;
    // The text is decoded as Latin-1 and split on \n, with any trailing \r dropped, so CRLF files
    // come out with plain \n endings.
    const QStringList lines = QString::fromLatin1(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // The empty piece after a final newline is not a line; skipping it keeps a blank line from
        // being added at the end.
        if (i == lines.size() - 1 && line.isEmpty()) {
            break;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // Every section header resets in_upgrade, so masking of [Upgrade] lines stops at the
            // next section.
            in_upgrade = trimmed.startsWith(QStringLiteral("[Upgrade]"), Qt::CaseInsensitive);
            masked += line + QLatin1Char('\n');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            // In [Upgrade] even a comment may hold a code.
            if (!in_upgrade || trimmed.isEmpty()) {
                // Outside [Upgrade], a line without "=" is kept as is. Inside it, only a blank
                // line is kept, and it is written trimmed, as an empty line.
                masked += (in_upgrade ? trimmed : line) + QLatin1Char('\n');
            }
            continue;
        }
        // The key is everything before the first "=", spacing included, so "Pass = abc" becomes
        // "Pass =(masked)".
        const QString key = line.left(equals);
        if (in_upgrade || Secret_Key(key)) {
            masked += key + QLatin1Char('=') + Masked + QLatin1Char('\n');
        } else {
            masked += line + QLatin1Char('\n');
        }
    }
    return masked;
}

QString Diagnostics_Report(const DiagnosticsInput& input) {
    QString report;
    // The timestamp is UTC in ISO form.
    report += QStringLiteral("%1 diagnostics, %2\n\n")
                  .arg(input.Program, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    report += QStringLiteral("Qt: %1 (built with %2)\n")
                  .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    report += QStringLiteral("System: %1, kernel %2 %3, %4\n")
                  .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                       QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    report += QStringLiteral("Start directory: %1\n").arg(input.Start_Dir);

    // The path and the loaded content come from the same lookup, so the heading names the file
    // whose port mappings are listed below.
    const QString hardware_path = Hardware_Ini_Path(input.Start_Dir, input.System_Hardware_Dir);
    const HardwareIni ini = Load_Hardware_Ini(input.Start_Dir, input.System_Hardware_Dir);
    report += QStringLiteral("SPI_Hardware.Ini: %1\n\n")
                  .arg(hardware_path.isEmpty() ? QStringLiteral("(none)") : hardware_path);

    report += QStringLiteral("Serial ports of the system:\n");
    if (input.System_Ports.isEmpty()) {
        report += QStringLiteral("  (none)\n");
    }
    for (const QString& path : input.System_Ports) {
        report += QStringLiteral("  %1: %2\n").arg(path, Permission_Text(path));
    }
    report += QStringLiteral("\nPorts as the program numbers them:\n");
    // COM1..COM10 are resolved through the mapping and the system port list. A number that gives
    // no device file is left out, and " (mapped)" marks a number that has its own COMn entry in
    // the file.
    for (int n = 1; n <= 10; ++n) {
        const QString path = Serial_Device_File(Com_Device_Path(ini, n, input.System_Ports));
        if (!path.isEmpty()) {
            report +=
                QStringLiteral("  COM%1 = %2%3: %4\n")
                    .arg(n)
                    .arg(path, ini.Com_Path[n].isEmpty() ? QString() : QStringLiteral(" (mapped)"),
                         Permission_Text(path));
        }
    }
    for (int n = 1; n <= 4; ++n) {
        // An unmapped LPTn falls back to /dev/parport(n-1), so LPT1 is /dev/parport0; all four are
        // always listed.
        const QString path = ini.Lpt_Path[n].isEmpty() ? QStringLiteral("/dev/parport%1").arg(n - 1)
                                                       : ini.Lpt_Path[n];
        report += QStringLiteral("  LPT%1 = %2: %3\n").arg(n).arg(path, Permission_Text(path));
    }

    report += QStringLiteral("\nSettings files (codes and passwords masked):\n");
    // Settings files are looked for in the start directory only, while the hardware file is added
    // only when the lookup found it.
    for (const char* name : Settings_Files) {
        Add_File(report, QDir(input.Start_Dir).filePath(QString::fromLatin1(name)));
    }
    if (!hardware_path.isEmpty()) {
        Add_File(report, hardware_path);
    }

    // The count is the number of kept lines; a nonzero Dropped adds how many earlier ones were
    // lost.
    report += QStringLiteral("\nLast transactions (%1 kept").arg(input.Transactions.size());
    if (input.Dropped > 0) {
        report += QStringLiteral(", %1 earlier ones no longer").arg(input.Dropped);
    }
    report += QStringLiteral("; boot-loader codes masked):\n");
    for (const QString& line : input.Transactions) {
        report += line + QLatin1Char('\n');
    }
    return report;
}
