/*
 * Writes each transaction record as one JSON line into the file set up by Open, and counts the
 * bytes against the limit. Stop writes a final reason line and closes the file. After that,
 * Writing is false and further records are ignored.
 */
#include "spi/trace_file.h"

#include <QJsonDocument>
#include <QJsonObject>

TraceFile::TraceFile(std::int64_t limit) : limit_(limit) {}

TraceFile::~TraceFile() {
    if (file_.isOpen()) {
        file_.close();
    }
}

bool TraceFile::Open(const QString& path) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = file_.errorString();
        return false;
    }
    // Reopening starts a fresh count and clears a former stop.
    written_ = 0;
    stopped_ = false;
    return true;
}

void TraceFile::Transaction(const TransferRecord& record) {
    if (!Writing()) {
        return;
    }
    const QByteArray line = Trace_Json_Line(record) + '\n';
    // The stop line itself is not counted. For example, with limit 100, 90 bytes written and a
    // 20-byte line, 110 > 100 ends the trace.
    if (written_ + line.size() > limit_) {
        Stop(QStringLiteral("the trace reached its limit of %1 bytes").arg(limit_));
        return;
    }
    if (file_.write(line) != line.size()) {
        Stop(QStringLiteral("the trace file could not be written: %1").arg(file_.errorString()));
        return;
    }
    written_ += line.size();
}

void TraceFile::Stop(const QString& reason) {
    stopped_ = true;
    const QJsonObject last{{"trace", QStringLiteral("stopped")}, {"reason", reason}};
    file_.write(QJsonDocument(last).toJson(QJsonDocument::Compact) + '\n');
    file_.close();
}
