/*
 * Reads SPI_Hardware.Ini from the start directory, or else from the system directory, into a
 * HardwareIni. It holds the COM1..COM10 and LPT1..LPT4 device paths, extra parallel base addresses
 * from RawLPT, and the [Upgrade] boot-loader codes. Each code falls back to a built-in factory
 * value when its key is missing or malformed.
 */
#include "spi/hardware_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "settings/ini_document.h"

namespace {

// The codes the boot loader of every shipped device accepts unless the
// factory has issued others; SPI_Hardware.Ini [Upgrade] overrides them.
const char* const kFactoryUnlockCode = "4871203";
const char* const kFactoryAccessText = "KVLBOOT";

bool Is_Unlock_Code(const QString& text) {
    // Accepts exactly seven ASCII digits and nothing else.
    if (text.size() != 7) {
        return false;
    }
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool Is_Access_Text(const QString& text) {
    // Accepts exactly seven printable ASCII characters, space through tilde.
    if (text.size() != 7) {
        return false;
    }
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

// Items are split on commas, semicolons or whitespace, and each is read as hex with an optional 0x
// or &H prefix: "0x378, &H278;3BC" gives 0x378, 0x278 and 0x3BC. Zero, values above 0xFFFF,
// non-hex items and items with a leading "+" are dropped.
std::vector<std::uint16_t> Parse_Raw_Bases(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    std::vector<std::uint16_t> bases;
    for (QString item : text.split(separators, Qt::SkipEmptyParts)) {
        if (item.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ||
            item.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            item = item.mid(2);
        }
        bool ok = false;
        const uint value = item.toUInt(&ok, 16);
        if (ok && value != 0 && value <= 0xFFFF && !item.startsWith(QLatin1Char('+'))) {
            bases.push_back(static_cast<std::uint16_t>(value));
        }
    }
    return bases;
}

}  // namespace

QString Factory_Unlock_Code() {
    return QString::fromLatin1(kFactoryUnlockCode);
}

QString Factory_Access_Text() {
    return QString::fromLatin1(kFactoryAccessText);
}

QString Hardware_Ini_Path(const QString& start_dir, const QString& system_dir) {
    const QString name = QStringLiteral("SPI_Hardware.Ini");
    // The start directory wins over the system directory; an empty result means neither one holds
    // the file.
    for (const QString& dir : {start_dir, system_dir}) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}

HardwareIni Load_Hardware_Ini(const QString& start_dir, const QString& system_dir) {
    return Hardware_Ini_From(IniDocument::Read(Hardware_Ini_Path(start_dir, system_dir)));
}

HardwareIni Hardware_Ini_From(const IniDocument& file) {
    const QString ports = QStringLiteral("Ports");
    HardwareIni ini;
    // Only indexes 1..10 and 1..4 are written, so the arrays are indexed by port number, and a
    // missing key gives an empty path.
    for (int n = 1; n <= 10; ++n) {
        ini.Com_Path[n] = file.Get_String(ports, QStringLiteral("COM%1").arg(n), QString());
    }
    for (int n = 1; n <= 4; ++n) {
        ini.Lpt_Path[n] = file.Get_String(ports, QStringLiteral("LPT%1").arg(n), QString());
    }
    ini.Raw_Lpt_Bases =
        Parse_Raw_Bases(file.Get_String(ports, QStringLiteral("RawLPT"), QString()));
    // A code that is not of its fixed form cannot unlock anything; the
    // factory code is used as if the key were missing.
    const QString upgrade = QStringLiteral("Upgrade");
    const QString unlock = file.Get_String(upgrade, QStringLiteral("UnlockCode"), QString());
    // An UnlockCode that is malformed is treated as absent, so the factory code takes its place.
    ini.Unlock_Code = Is_Unlock_Code(unlock) ? unlock : Factory_Unlock_Code();
    const QString access = file.Get_String(upgrade, QStringLiteral("AccessText"), QString());
    ini.Access_Text = Is_Access_Text(access) ? access : Factory_Access_Text();
    return ini;
}
