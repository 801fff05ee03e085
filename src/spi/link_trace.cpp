/*
 * Turns a finished link transaction into text for the spi.link trace: the outcome as a word, the
 * request and answer bytes as hex with masked bytes shown as "**", and a whole record as one JSON
 * line whose keys stay in a fixed order.
 */
#include "spi/link_trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

// Warnings and above are on by default, so the debug-level traces show only when a logging rule
// turns them on.
Q_LOGGING_CATEGORY(spiLink, "spi.link", QtWarningMsg)

QString Outcome_Text(TransferOutcome outcome) {
    switch (outcome) {
        case TransferOutcome::Answered:
            return QStringLiteral("answered");
        case TransferOutcome::No_Answer:
            return QStringLiteral("no answer");
        case TransferOutcome::Malformed:
            return QStringLiteral("malformed");
        case TransferOutcome::Refused:
            return QStringLiteral("refused");
    }
    // Reached only for a value outside the four enumerators, which yields empty text.
    return QString();
}

QString Trace_Bytes_Text(const std::vector<int>& bytes) {
    QString text;
    // Reserves two digits and a space for each byte.
    text.reserve(static_cast<qsizetype>(bytes.size()) * 3);
    for (const int byte : bytes) {
        if (!text.isEmpty()) {
            text += QLatin1Char(' ');
        }
        if (byte == Masked_Byte) {
            text += QStringLiteral("**");
        } else {
            // Only the low byte is shown, padded to two digits: 64 reads "40" and 255 reads "ff".
            text += QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0'));
        }
    }
    return text;
}

namespace {

// "key":value, the value written as JSON writes it.
QByteArray Json_Pair(const char* key, const QJsonValue& value) {
    // QJsonDocument serialises only an array or object, so the value is wrapped in a one-element
    // array and the brackets are cut off: ["LPT1"] becomes "LPT1" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return '"' + QByteArray(key) + "\":" + array.mid(1, array.size() - 2);
}

}  // namespace

// The time is written in UTC with milliseconds, and the duration is rounded to three decimals:
// 1.23456 ms becomes 1235 / 1000 = 1.235.
QByteArray Trace_Json_Line(const TransferRecord& record) {
    // The keys in reading order (a JSON object would sort them).
    const QByteArrayList pairs{
        Json_Pair("time", record.Time.toUTC().toString(Qt::ISODateWithMs)),
        Json_Pair("port", record.Port),
        Json_Pair("request", Trace_Bytes_Text(record.Request)),
        Json_Pair("answer", Trace_Bytes_Text(record.Answer)),
        Json_Pair("outcome", Outcome_Text(record.Outcome)),
        Json_Pair("duration_ms", qRound64(record.Duration_Ms * 1000.0) / 1000.0),
    };
    // Compact output, with no spaces between pairs.
    return '{' + pairs.join(',') + '}';
}
