/*
 * Starts from the system's serial list and appends each existing mapped COM device not already
 * listed, so the system's order comes first.
 */
#include "spi/present_ports.h"

#include <QFileInfo>

#include "spi/hardware_ini.h"
#include "spi/serial_port_map.h"

QStringList Present_Ports(const HardwareIni& ini) {
    QStringList ports = System_Serial_Ports();
    const auto add_mapped = [&ports](const QString& mapped) {
        // A bare name becomes "/dev/name"; an empty mapping stays empty and is skipped.
        const QString path = Serial_Device_File(mapped);
        if (!path.isEmpty() && !ports.contains(path) && QFileInfo::exists(path)) {
            ports << path;
        }
    };
    for (const QString& path : ini.Com_Path) {
        add_mapped(path);
    }
    return ports;
}
