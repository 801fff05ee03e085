/*
 * Formats a reply's version bytes as text and as a number; the number is parsed from the same
 * major.minor text, so the two always agree.
 */
#include "protocol/firmware_version.h"

#include "core/text_value.h"

namespace {

QString Major_Minor(int byte2) {
    return QString::number((byte2 >> 4) & 0x0F) + QLatin1Char('.') + QString::number(byte2 & 0x0F);
}

}  // namespace

QString Firmware_Version_Text(int byte2, int byte3) {
    return Major_Minor(byte2) + QLatin1Char('.') + QString::number((byte3 >> 4) & 0x0F) +
           QString::number(byte3 & 0x0F);
}

float Firmware_Version_Number(int byte2) {
    return static_cast<float>(Text_Value(Major_Minor(byte2)));
}
