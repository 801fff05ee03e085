/*
 * Turns device and setup-file texts into JSON values: numbers as numbers, other text as text,
 * empty text as null.
 */
#include "cli/json_values.h"

#include <QRegularExpression>

#include "settings/ini_document.h"

QJsonValue Json_Number_Or_Text(const QString& text) {
    if (text.isEmpty()) {
        return QJsonValue::Null;
    }
    // At most 15 digits and no leading zero, so the number fits a long long and a double exactly;
    // "007" or "1e3" stays text.
    static const QRegularExpression whole(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]{0,14})\\.[0-9]+$"));
    if (whole.match(text).hasMatch()) {
        return QJsonValue(text.toLongLong());
    }
    if (decimal.match(text).hasMatch()) {
        return QJsonValue(text.toDouble());
    }
    return text;
}

QJsonValue Json_Text(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Only 33 to 126: printable ASCII without the space.
QString Letter_Text(int letter) {
    return letter > 32 && letter < 127 ? QString(QChar(letter)) : QString();
}

QJsonObject Json_Setup_Values(const QByteArray& setup_file) {
    const QString section = QStringLiteral("Setup");
    const IniDocument file = IniDocument::Parse(setup_file);
    QJsonObject values;
    for (const QString& key : file.Keys(section)) {
        // Ver is matched in any case; a key without a value becomes null.
        if (key.compare(QLatin1String("Ver"), Qt::CaseInsensitive) != 0) {
            values.insert(key, Json_Number_Or_Text(file.Value(section, key).value_or(QString())));
        }
    }
    return values;
}
