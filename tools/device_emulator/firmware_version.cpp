/*
 * Converts between version text such as "3.1.05" and the two nibble-packed version bytes. It also
 * gives the major.minor number that version comparisons use.
 */
#include "firmware_version.h"

#include <QStringList>

std::optional<FirmwareVersion> FirmwareVersion::From_Text(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    bool major_ok = false;
    bool minor_ok = false;
    const int major = parts[0].toInt(&major_ok);
    const int minor = parts[1].toInt(&minor_ok);
    if (!major_ok || !minor_ok || major < 0 || major > 15 || minor < 0 || minor > 15) {
        return std::nullopt;
    }
    int high = 0;
    int low = 0;
    if (parts.size() == 3) {
        const QString& revision = parts[2];
        // A revision, when present, is exactly two digits. Without one, as in "2.0", the revision
        // byte is 0.
        if (revision.size() != 2 || !revision[0].isDigit() || !revision[1].isDigit()) {
            return std::nullopt;
        }
        high = revision[0].digitValue();
        low = revision[1].digitValue();
    }
    FirmwareVersion version;
    // Example: "2.12.05" gives 0x2C and 0x05.
    version.Major_Minor = static_cast<std::uint8_t>(major * 16 + minor);
    version.Revision = static_cast<std::uint8_t>(high * 16 + low);
    return version;
}

QString FirmwareVersion::Text() const {
    return QStringLiteral("%1.%2.%3%4")
        .arg(Major_Minor >> 4)
        .arg(Major_Minor & 0x0F)
        .arg(Revision >> 4)
        .arg(Revision & 0x0F);
}

float FirmwareVersion::Number() const {
    // Formats "major.minor" and reads it back as a float, so 0x31 gives 3.1f. The 2.0, 2.1 and 3.0
    // thresholds in the models compare against this value.
    return QStringLiteral("%1.%2").arg(Major_Minor >> 4).arg(Major_Minor & 0x0F).toFloat();
}
