/*
 * Builds the multi-line message for a scan that found no device: a heading, what happened on each
 * port, then advice on the cable, --port and the port map, all joined with line ends.
 */
#include "cli/no_device_text.h"

#include <QStringList>

#include "spi/connection_texts.h"
#include "spi/hardware_ini.h"
#include "spi/port_scan.h"

QString No_Device_Message(const ScanOutcome& outcome, const QString& hardware_ini) {
    const QString indent = QStringLiteral("    ");
    QStringList lines{No_Device_Text()};
    // An empty Tried list gets its own line saying no port could even be opened, instead of an
    // empty list after "Ports tried".
    if (outcome.Tried.isEmpty()) {
        lines << indent + QStringLiteral(
                              "No port could be tried: LPT1..LPT4 and COM1..COM10 stand "
                              "for no device of this system that opens.");
    } else {
        lines << indent + QStringLiteral("Ports tried, where nothing answered: %1.")
                              .arg(outcome.Tried.join(QStringLiteral(", ")));
    }
    // In_Use lines come before Not_Opened lines; each text gets a final period and the same
    // four-space indent.
    for (const QString& text : outcome.In_Use + outcome.Not_Opened) {
        lines << indent + text + QLatin1Char('.');
    }
    if (!outcome.Refused_Path.isEmpty()) {
        lines << Permission_Advice_Line(outcome.Refused_Path, outcome.Refused_Kind);
    }
    lines << indent + QStringLiteral("Make sure that: Cable is Connected. Power Applied");
    lines << indent + QStringLiteral(
                          "Is the device on another port? Name it with --port (COM3, LPT2, "
                          "/dev/ttyUSB0),");
    lines << indent + QStringLiteral(
                          "or map its COM or LPT number in [Ports] of SPI_Hardware.Ini "
                          "(COM1=/dev/ttyUSB0);");
    // The last line names the SPI_Hardware.Ini that was read, or says where none was found.
    lines << indent + (hardware_ini.isEmpty()
                           ? QStringLiteral("there is none in the current folder or in %1.")
                                 .arg(System_Hardware_Ini_Dir)
                           : QStringLiteral("the one read is %1.").arg(hardware_ini));
    return lines.join(QLatin1Char('\n'));
}
