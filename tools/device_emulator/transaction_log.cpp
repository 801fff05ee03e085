/*
 * Writes each transaction as one compact JSON line to a file. Transaction_Json builds the line,
 * and TransactionLog numbers the lines and appends them.
 */
#include "transaction_log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "transaction.h"

QByteArray Transaction_Json(const Transaction& transaction, qint64 number) {
    // Indexed by the Checksum enum value, so the order must stay None, Good, Bad.
    static const char* const Verdicts[] = {"none", "good", "bad"};
    QJsonObject object;
    object[QStringLiteral("n")] = number;
    // The timestamp is taken when the line is built, not when the transaction happened.
    object[QStringLiteral("time")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    object[QStringLiteral("answered_by")] =
        transaction.In_Boot_Loader ? QStringLiteral("boot loader") : QStringLiteral("firmware");
    object[QStringLiteral("command")] = static_cast<std::uint8_t>(transaction.Request[0]);
    // Only the request is redacted; the reply is always written in hex.
    object[QStringLiteral("request")] = transaction.Carries_Secret
                                            ? QStringLiteral("redacted")
                                            : QString::fromLatin1(transaction.Request.toHex(' '));
    object[QStringLiteral("reply")] = QString::fromLatin1(transaction.Reply.toHex(' '));
    if (transaction.Spoiled) {
        object[QStringLiteral("spoiled")] = true;
    }
    object[QStringLiteral("meaning")] = transaction.Meaning;
    object[QStringLiteral("checksum")] =
        QLatin1String(Verdicts[static_cast<int>(transaction.Verdict)]);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool TransactionLog::Open(const QString& path) {
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void TransactionLog::Write(const Transaction& transaction) {
    // Until Open succeeds, writes are dropped and do not advance the count.
    if (!file_.isOpen()) {
        return;
    }
    // The pre-increment makes the first line number 1. Flushing each line keeps the file complete
    // if the process stops.
    file_.write(Transaction_Json(transaction, ++count_) + '\n');
    file_.flush();
}
