#pragma once

#include <QFile>
#include <QString>

struct Transaction;

// One JSON object per line and transaction: time, who answered, request and
// reply in hex (as sent, "spoiled": true when a --spoil-once byte is in it),
// meaning and checksum verdict. A request that carries the
// unlock code or the access text is written as "redacted".
class TransactionLog {
  public:
    // Opens (and empties) the file; false when it cannot be written.
    bool Open(const QString& path);
    void Write(const Transaction& transaction);

  private:
    QFile file_;
    qint64 count_ = 0;
};

// The JSON line for one transaction, without the line end.
QByteArray Transaction_Json(const Transaction& transaction, qint64 number);
