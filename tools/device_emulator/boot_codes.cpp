#include "boot_codes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>
#include <vector>

#include "ini_lines.h"

namespace {

// What every shipped boot loader accepts until the factory hands out others.
const QString Factory_Unlock = QStringLiteral("4871203");
const QString Factory_Access = QStringLiteral("KVLBOOT");

// The file holds UTF-8 text, or Latin-1 where its bytes are not UTF-8.
QString Value_Text(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The trimmed value of the first key of that name in the first [Upgrade].
std::optional<QString> Upgrade_Value(const std::vector<IniLine>& lines, const char* key) {
    bool in_upgrade = false;
    bool seen_upgrade = false;
    for (const IniLine& line : lines) {
        if (const std::optional<QByteArray> section = line.Section()) {
            in_upgrade = !seen_upgrade && Is_Ini_Name(section, "Upgrade");
            seen_upgrade = seen_upgrade || in_upgrade;
        } else if (in_upgrade && Is_Ini_Name(line.Key(), key)) {
            return Value_Text(line.Value()).trimmed();
        }
    }
    return std::nullopt;
}

QString Code_Or(const std::optional<QString>& value, const QRegularExpression& form,
                const QString& factory) {
    return value && form.match(*value).hasMatch() ? *value : factory;
}

}  // namespace

BootCodes Read_Boot_Codes(const QString& ini_dir) {
    QFile file(QDir(ini_dir).filePath(QStringLiteral("SPI_Hardware.Ini")));
    std::vector<IniLine> lines;
    if (file.open(QIODevice::ReadOnly)) {
        lines = Split_Ini_Lines(file.readAll());
    }
    static const QRegularExpression seven_digits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{7}")));
    static const QRegularExpression seven_printable(
        QRegularExpression::anchoredPattern(QStringLiteral("[\\x20-\\x7E]{7}")));
    return {Code_Or(Upgrade_Value(lines, "UnlockCode"), seven_digits, Factory_Unlock),
            Code_Or(Upgrade_Value(lines, "AccessText"), seven_printable, Factory_Access)};
}
