/*
 * Converts between a port address and the four-digit hexadecimal text of the address box:
 * formatting, filtering each key, and parsing the leading digits.
 */
#include "spi/port_address.h"

QString Port_Address_Text(std::uint16_t address) {
    // 0x378 gives "0378".
    return QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<QChar> Filter_Address_Key(QChar typed) {
    const char16_t c = typed.unicode();
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) {
        return typed;
    }
    if (c >= u'a' && c <= u'f') {
        return typed.toUpper();
    }
    return std::nullopt;
}

std::uint16_t Parse_Port_Address(const QString& text, std::uint16_t previous) {
    std::uint32_t value = 0;
    int digits = 0;
    for (const QChar ch : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(ch.toUpper());
        // Parsing stops at the first non-hex character or after four digits: "12345" gives 0x1234
        // and "3G8" gives 0x3.
        if (digit < 0 || digits == 4) {
            break;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
        ++digits;
    }
    // Text that starts with no hex digit keeps the previous address.
    return digits == 0 ? previous : static_cast<std::uint16_t>(value);
}
