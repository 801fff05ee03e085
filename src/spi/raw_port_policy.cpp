/*
 * Decides whether raw I/O addresses lie within a parallel port's three registers, from the
 * SPI_Hardware.Ini bases first and then from the text of /proc/ioports.
 */
#include "spi/raw_port_policy.h"

#include <QRegularExpression>

namespace {

constexpr std::uint16_t kClassicBases[] = {0x278, 0x378, 0x3BC};
constexpr unsigned kPortRegisters = 3;  // data, status, control

bool Is_Register_Of(unsigned address, unsigned base) {
    // address >= base is tested first, so the unsigned subtraction cannot wrap: for base 0x378,
    // 0x37A passes and 0x37B fails.
    return address >= base && address - base < kPortRegisters;
}

bool Listed_Allows(unsigned address, const QString& ioports) {
    static const QRegularExpression entry(
        QStringLiteral("^\\s*([0-9A-Fa-f]{1,8})-([0-9A-Fa-f]{1,8})\\s*:\\s*(\\S.*?)\\s*$"));
    for (const QString& line : ioports.split(QLatin1Char('\n'))) {
        const auto match = entry.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        bool ok_first = false;
        bool ok_last = false;
        const unsigned first = match.capturedView(1).toUInt(&ok_first, 16);
        const unsigned last = match.capturedView(2).toUInt(&ok_last, 16);
        // last == 0 rejects the 0000-0000 entries; a line that does not parse or has its range
        // reversed is ignored.
        if (!ok_first || !ok_last || last < first || last == 0) {
            continue;
        }
        if (match.capturedView(3).startsWith(QLatin1String("parport")) && address >= first &&
            address <= last) {
            return true;
        }
        // Matches only an entry that starts exactly at a classic base.
        for (const std::uint16_t base : kClassicBases) {
            if (first == base && Is_Register_Of(address, base)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool Raw_Port_Allowed(std::uint16_t address, const QString& ioports,
                      const std::vector<std::uint16_t>& ini_bases) {
    for (const std::uint16_t base : ini_bases) {
        // A base of 0 in the ini list stands for no port and allows nothing.
        if (base != 0 && Is_Register_Of(address, base)) {
            return true;
        }
    }
    return Listed_Allows(address, ioports);
}

bool Raw_Port_Base_Allowed(std::uint16_t base, const QString& ioports,
                           const std::vector<std::uint16_t>& ini_bases) {
    for (unsigned reg = 0; reg < kPortRegisters; ++reg) {
        const unsigned address = base + reg;
        // A base near the top wraps past 16 bits: 0xFFFE + 2 is 0x10000 and fails.
        if (address > 0xFFFF ||
            !Raw_Port_Allowed(static_cast<std::uint16_t>(address), ioports, ini_bases)) {
            return false;
        }
    }
    return true;
}
