/*
 * Parses the --port text into a numbered COM or LPT port, a device path or a parallel port base
 * address, trying those forms in that order.
 */
#include "cli/port_choice.h"

#include <QRegularExpression>

std::optional<PortChoice> Parse_Port_Choice(const QString& text) {
    PortChoice choice;
    static const QRegularExpression numbered(QStringLiteral("^(COM|LPT)(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression address(QStringLiteral("^(0x)?([0-9A-Fa-f]{1,4})$"));
    if (const auto match = numbered.match(text); match.hasMatch()) {
        const bool com = match.captured(1).compare(QStringLiteral("COM"), Qt::CaseInsensitive) == 0;
        choice.What = com ? PortChoice::Kind::Com : PortChoice::Kind::Lpt;
        choice.Number = match.captured(2).toInt();
        // COM goes up to 10 and LPT up to 4; a number too big for toInt gives 0 and is refused
        // here too.
        if (choice.Number < 1 || choice.Number > (com ? 10 : 4)) {
            return std::nullopt;
        }
        return choice;
    }
    if (text.startsWith(QLatin1Char('/'))) {
        choice.What = text.contains(QStringLiteral("parport")) ? PortChoice::Kind::Lpt
                                                               : PortChoice::Kind::Com;
        choice.Path = text;
        return choice;
    }
    if (const auto match = address.match(text); match.hasMatch()) {
        choice.What = PortChoice::Kind::Address;
        // The optional "0x" is dropped and the digits are read as hexadecimal: "378" gives 888 and
        // "0x3BC" gives 956.
        choice.Base = static_cast<std::uint16_t>(match.captured(2).toUInt(nullptr, 16));
        if (choice.Base == 0) {
            return std::nullopt;
        }
        return choice;
    }
    return std::nullopt;
}
