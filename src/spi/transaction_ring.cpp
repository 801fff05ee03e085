/*
 * Keeps the last capacity_ records as JSON lines in a deque, drops the oldest first and counts
 * each record no longer kept.
 */
#include "spi/transaction_ring.h"

void TransactionRing::Transaction(const TransferRecord& record) {
    // A capacity of 0 keeps nothing, and each record counts as dropped.
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (lines_.size() == capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(Trace_Json_Line(record));
}

QStringList TransactionRing::Lines() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(lines_.size()));
    for (const QByteArray& line : lines_) {
        lines << QString::fromUtf8(line);
    }
    return lines;
}
