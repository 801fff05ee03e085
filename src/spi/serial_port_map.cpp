/*
 * Orders the system's serial devices, maps COM numbers to device files and parses line settings.
 * The order puts ttyUSB devices first, then ttyACM, then the rest, each group in natural name
 * order; Com_Device_Path then takes the n-th device of that list for any COM number the ini file
 * leaves unmapped.
 */
#include "spi/serial_port_map.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "spi/hardware_ini.h"

namespace {

// Only the file name counts, so a device under any directory is grouped by its name alone.
int Group_Of(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("ttyUSB"))) {
        return 0;
    }
    if (name.startsWith(QLatin1String("ttyACM"))) {
        return 1;
    }
    return 2;
}

// Names compare character by character, except that runs of digits compare
// by their value.
bool Natural_Less(const QString& a, const QString& b) {
    // Example: ttyUSB2 comes before ttyUSB10, because the digit runs compare as 2 against 10 and
    // not character by character.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype start_i = i;
            const qsizetype start_j = j;
            while (i < a.size() && a[i].isDigit()) {
                ++i;
            }
            while (j < b.size() && b[j].isDigit()) {
                ++j;
            }
            const qulonglong number_a = a.mid(start_i, i - start_i).toULongLong();
            const qulonglong number_b = b.mid(start_j, j - start_j).toULongLong();
            if (number_a != number_b) {
                return number_a < number_b;
            }
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // When one name is a prefix of the other, the one with less left over comes first.
    if ((a.size() - i) != (b.size() - j)) {
        return (a.size() - i) < (b.size() - j);
    }
    // Reached when the runs are equal in value but spelled differently: "ttyS01" and "ttyS1" both
    // read as 1, and the plain comparison puts "ttyS01" first, keeping the order strict.
    return a < b;
}

}  // namespace

QStringList Order_Serial_Ports(QStringList device_paths) {
    // The sort is stable, so names that compare equal keep their listed order; equal paths end up
    // adjacent and removeDuplicates keeps one of each.
    std::stable_sort(device_paths.begin(), device_paths.end(),
                     [](const QString& a, const QString& b) {
                         const int group_a = Group_Of(a);
                         const int group_b = Group_Of(b);
                         if (group_a != group_b) {
                             return group_a < group_b;
                         }
                         return Natural_Less(a, b);
                     });
    device_paths.removeDuplicates();
    return device_paths;
}

QStringList System_Serial_Ports() {
    QStringList paths;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        paths << info.systemLocation();
    }
    return Order_Serial_Ports(paths);
}

// COM numbers outside 1..10 map to nothing.
QString Com_Device_Path(const HardwareIni& ini, int n, const QStringList& system_ports) {
    if (n < 1 || n > 10) {
        return QString();
    }
    if (!ini.Com_Path[n].isEmpty()) {
        return ini.Com_Path[n];
    }
    // An ini mapping wins; otherwise COM3 takes system_ports[2], and value() yields an empty
    // string past the list's end.
    return system_ports.value(n - 1);
}

QString Serial_Device_File(const QString& name) {
    // "ttyUSB0" becomes "/dev/ttyUSB0"; an absolute path or an empty name stays as it is.
    if (name.isEmpty() || QFileInfo(name).isAbsolute()) {
        return name;
    }
    return QStringLiteral("/dev/") + name;
}

// "19200,n,8,1" gives baud 19200, parity 'n', 8 data bits and stop_bits_x2 2; stop bits are
// doubled so that 1.5 is held as 3. *settings is written only on success.
bool Parse_Line_Settings(const QString& text, LineSettings* settings) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return false;
    }
    LineSettings parsed;
    bool ok = false;
    parsed.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || parsed.baud <= 0) {
        return false;
    }
    const QString parity = parts[1].trimmed().toLower();
    // The parity must be a single letter out of n, e, o, m or s, in either case.
    if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity)) {
        return false;
    }
    parsed.parity = parity[0].toLatin1();
    parsed.data_bits = parts[2].trimmed().toInt(&ok);
    if (!ok || parsed.data_bits < 5 || parsed.data_bits > 8) {
        return false;
    }
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1")) {
        parsed.stop_bits_x2 = 2;
    } else if (stop == QLatin1String("1.5")) {
        parsed.stop_bits_x2 = 3;
    } else if (stop == QLatin1String("2")) {
        parsed.stop_bits_x2 = 4;
    } else {
        return false;
    }
    *settings = parsed;
    return true;
}
