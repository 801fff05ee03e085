#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <vector>

// The link's transactions, one line each, for QT_LOGGING_RULES="spi.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(spiLink)

// How one transaction ended, as a trace tells it.
enum class TransferOutcome {
    Answered,   // a whole answer came back (the parallel port: always, on a port with an address)
    No_Answer,  // nothing came back, or the port could not be used
    Malformed,  // something came back, but not one whole answer packet
    Refused,    // another transaction or wait was running: nothing was sent
};

// A byte a trace never shows (a boot-loader code): it reads "**".
inline constexpr int Masked_Byte = -1;

// One transaction as the link saw it. Bytes the sender marked secret are
// Masked_Byte already; nothing else ever holds them.
struct TransferRecord {
    QDateTime Time;  // when the request went out (UTC)
    QString Port;    // "COM1 /dev/ttyUSB0", "LPT1", "LPT 0378"
    std::vector<int> Request;
    // Through the bridge the characters that came back, framing included;
    // on the parallel port the bytes clocked in.
    std::vector<int> Answer;
    TransferOutcome Outcome = TransferOutcome::No_Answer;
    double Duration_Ms = 0;
};

// Sees every transaction of a link once, after it has ended.
class LinkObserver {
  public:
    virtual ~LinkObserver() = default;
    virtual void Transaction(const TransferRecord& record) = 0;
};

// "answered", "no answer", "malformed", "refused".
QString Outcome_Text(TransferOutcome outcome);
// "40 ff ff ** 0d": two hex digits a byte, a masked byte as "**".
QString Trace_Bytes_Text(const std::vector<int>& bytes);
// The record as one line of JSON, without the line break:
// {"time":...,"port":...,"request":...,"answer":...,"outcome":...,"duration_ms":...}
QByteArray Trace_Json_Line(const TransferRecord& record);
