/*
 * Builds the status, advice and error texts shown while ports are scanned and a device is
 * connected. Each port index maps to one name: 0 is the typed non-standard LPT address, 1..4 are
 * LPT1..LPT4, and anything above 4 is a COM port numbered index minus 4. Port names from
 * Port_Name_Text feed Port_In_Use_Text and Port_Not_Opened_Text, and their results become extra
 * advice lines.
 */
#include "spi/connection_texts.h"

#include "spi/port_address.h"
#include "spi/port_lock.h"

QString Trying_Non_Standard_Text() {
    return QStringLiteral("Trying Non-Standard LPT Port");
}

QString Trying_Lpt_Text(int lpt_number) {
    return QStringLiteral("Trying LPT Port ") + QString::number(lpt_number);
}

QString Trying_Comm_Text(int com_number) {
    return QStringLiteral("Trying USB/Comm Port ") + QString::number(com_number);
}

// Only the COM range is split off: index 7 gives "Connected - Comm3", while index 0 falls through
// and gives "Connected - LPT0".
QString Connected_Text(int port_index) {
    if (port_index > 4) {
        return QStringLiteral("Connected - Comm") + QString::number(port_index - 4);
    }
    return QStringLiteral("Connected - LPT") + QString::number(port_index);
}

QString Establishing_Text() {
    return QStringLiteral("Establishing Connection:");
}

QString Disconnected_Text() {
    return QStringLiteral("Disconnected");
}

QString No_Device_Text() {
    return QStringLiteral("Could not establish communications with an SPI Device.");
}

QString Advice_Text() {
    // Each line after the heading starts with 30 spaces, and the text ends with a line break, so
    // more advice lines can follow directly.
    const QString indent(30, QLatin1Char(' '));
    return QStringLiteral("    Make sure that:\n") + indent +
           QStringLiteral("Cable is Connected.\n") + indent + QStringLiteral("Power Applied\n");
}

QString Last_Connected_Text() {
    return QStringLiteral("Last Connected:");
}

QString Permission_Advice_Line(const QString& device_path, PortKind kind) {
    // A serial port points the user to dialout; any other kind points to lp.
    const QString group =
        kind == PortKind::Serial ? QStringLiteral("dialout") : QStringLiteral("lp");
    return QStringLiteral("    No access to %1: join the group %2.").arg(device_path, group);
}

QString Port_Not_Permitted_Text(std::uint16_t base) {
    return QStringLiteral(
               "There is no parallel port at address %1 on this system, so the "
               "address is not used.\n\nOnly a parallel port the system lists can be "
               "reached; a port it does not list may be named with RawLPT in the "
               "[Ports] section of SPI_Hardware.Ini.")
        .arg(Port_Address_Text(base));
}

QString Port_Name_Text(int port_index, std::uint16_t lpt_base) {
    // Index 6 gives "COM2", index 0 the base address in Port_Address_Text form after "LPT ", and
    // 1..4 "LPT" with the digit and no space.
    if (port_index > 4) {
        return QStringLiteral("COM") + QString::number(port_index - 4);
    }
    if (port_index == 0) {
        return QStringLiteral("LPT ") + Port_Address_Text(lpt_base);
    }
    return QStringLiteral("LPT") + QString::number(port_index);
}

QString Port_In_Use_Text(const QString& port_name, const QString& device_file,
                         const PortHolder& holder) {
    QString who = QStringLiteral("another program");
    // A Pid of 0 means the holder is unknown, so the text keeps "another program". With a Pid, the
    // program name leads when it is known ("spictl (process 1234)"); otherwise "process 1234"
    // stands alone.
    if (holder.Pid != 0) {
        const QString process = QStringLiteral("process ") + QString::number(holder.Pid);
        who = holder.Program.isEmpty() ? process : holder.Program + " (" + process + ')';
    }
    return QStringLiteral("%1 (%2) is in use by %3").arg(port_name, device_file, who);
}

QString In_Use_Advice_Line(const QString& in_use_text) {
    return QStringLiteral("    ") + in_use_text + QLatin1Char('.');
}

QString Scanned_Port_Text(const QString& port_name, const QString& device_file) {
    // An empty device file leaves the bare name, so a non-standard LPT address shows no
    // parentheses.
    return device_file.isEmpty() ? port_name
                                 : QStringLiteral("%1 (%2)").arg(port_name, device_file);
}

QString Port_Not_Opened_Text(const QString& port_name, const QString& device_file,
                             const QString& reason) {
    // The reason is appended as given after the scanned name.
    return QStringLiteral("%1 cannot be opened: %2")
        .arg(Scanned_Port_Text(port_name, device_file), reason);
}
