// The link's trace: every transaction seen once with its outcome, secret
// request cells masked, the trace file's limit and the in-memory ring.
#include "spi/link_trace.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <vector>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_port_io.h"
#include "fake_serial_port.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/trace_file.h"
#include "spi/transaction_ring.h"

namespace {

// Keeps a copy of every record the link reports, in order, so a test can count transactions and
// look at each one.
class Recorder : public LinkObserver {
  public:
    void Transaction(const TransferRecord& record) override { records.push_back(record); }
    std::vector<TransferRecord> records;
};

class LinkTraceTest : public ::testing::Test {
  protected:
    // The state, COM1 and the recorder are all set before any transfer, so no transaction can pass
    // the recorder by.
    LinkTraceTest() {
        state.Port_Index = 5;
        state.Is_NT = true;
        comm.Set_CommPort(1);
        link.Add_Observer(&recorder);
    }

    TransferResult Transfer() { return link.SPI_Transfer(request, reply); }

    SharedState state;
    FakePortIo port_io;
    FakeSerialPort comm;
    SteppingClock clock;
    DelayTimer delay{state};
    SpiLink link{state, port_io, comm, delay, clock};
    Recorder recorder;
    // Cells 2 to 4 hold the digits "123", so the masking tests can check that their hex 31 32 33
    // vanishes from a trace.
    std::vector<int> request{0x8A, 0x8A, '1', '2', '3', 0x6B, 13, 255, 255};
    std::vector<int> reply = std::vector<int>(12, 255);
};

struct OutcomeCase {
    const char* name;
    FakeCom com;
    TransferOutcome outcome;
    const char* answer;  // the answer bytes the record holds
};

TEST_F(LinkTraceTest, EachTransactionIsSeenOnceWithHowItEnded) {
    // The fake port answers with 'U', says nothing, returns five raw bytes that are not a valid
    // packet, or cannot be opened; the record's answer holds the raw bytes received and is empty
    // when none came.
    const OutcomeCase cases[] = {
        {"answered", FakeCom("/dev/ttyUSB0", true, {}, 'U'), TransferOutcome::Answered,
         "10 01 09 ff 55 13 13 13 13 13 13 13 10 04"},
        {"silent", FakeCom("/dev/ttyUSB0"), TransferOutcome::No_Answer, ""},
        {"not a packet",
         [] {
             FakeCom com("/dev/ttyUSB0");
             com.Raw_Answer = QByteArray("\x10\x01\x02zz", 5);
             return com;
         }(),
         TransferOutcome::Malformed, "10 01 02 7a 7a"},
        {"port missing", FakeCom("/dev/ttyUSB0", false, "No such file"), TransferOutcome::No_Answer,
         ""},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        comm.Ports[1] = c.com;
        recorder.records.clear();
        Transfer();
        // Every transfer gives exactly one record, whatever its outcome, including a port that
        // fails to open.
        ASSERT_EQ(recorder.records.size(), 1u);
        const TransferRecord& record = recorder.records.front();
        EXPECT_EQ(record.Outcome, c.outcome);
        EXPECT_EQ(Trace_Bytes_Text(record.Answer), QString::fromLatin1(c.answer));
        // Requests are traced as lower-case hex, two digits per cell and separated by spaces: 13
        // becomes 0d and 255 becomes ff.
        EXPECT_EQ(Trace_Bytes_Text(record.Request), "8a 8a 31 32 33 6b 0d ff ff");
        EXPECT_EQ(record.Port, "COM1 /dev/ttyUSB0");
        EXPECT_GE(record.Duration_Ms, 0.0);
    }
}

TEST_F(LinkTraceTest, ATransactionAskedForDuringAWaitIsTracedAsRefused) {
    comm.Ports[1] = FakeCom("/dev/ttyUSB0", true, {}, 'U');
    // The transfer runs inside the 50 ms wait while the link is busy: it is refused but still
    // traced, and nothing is sent.
    QTimer::singleShot(0, [this] { Transfer(); });
    link.Delay_MSec(50);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records.front().Outcome, TransferOutcome::Refused);
    EXPECT_TRUE(comm.Sent.empty());
}

TEST_F(LinkTraceTest, HiddenCellsAndTheWholeAnswerAreMaskedForTheNextTransactionOnly) {
    comm.Ports[1] = FakeCom("/dev/ttyUSB0", true, {}, 'U');
    TransactionRing ring;
    link.Add_Observer(&ring);
    // The mask covers request cells 1 to 5 and the whole answer of the next transfer only; the
    // second transfer is traced in full.
    link.Hide_Next_Request(1, 5);
    Transfer();
    Transfer();
    ASSERT_EQ(recorder.records.size(), 2u);
    EXPECT_EQ(Trace_Bytes_Text(recorder.records[0].Request), "8a ** ** ** ** ** 0d ff ff");
    for (const int byte : recorder.records[0].Answer) {
        EXPECT_EQ(byte, Masked_Byte);
    }
    EXPECT_EQ(Trace_Bytes_Text(recorder.records[1].Request), "8a 8a 31 32 33 6b 0d ff ff");
    // What was sent is the request itself; only the trace is masked.
    ASSERT_EQ(comm.Sent.size(), 2u);
    EXPECT_EQ(comm.Sent[0], comm.Sent[1]);
    const QStringList lines = ring.Lines();
    ASSERT_EQ(lines.size(), 2);
    // The ring formats its lines from the same records, so the first line lacks the hidden digits
    // and the second has them.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("31 32 33")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("31 32 33")));
}

TEST_F(LinkTraceTest, ATransactionRefusedDuringAHiddenOneLeavesItsMaskAlone) {
    comm.Ports[1] = FakeCom("/dev/ttyUSB0", true, {}, 'U');
    // With answers held, the hidden transfer stays open until the 5 ms single-shot, which tries
    // another transfer, refused and recorded first, and then releases the answers.
    comm.Hold_Answers = true;
    QTimer::singleShot(5, [this] {
        const std::vector<int> other{0x40, 255};
        std::vector<int> other_reply(3, 255);
        link.SPI_Transfer(other, other_reply);
        comm.Release_Answers();
    });
    link.Hide_Next_Request(1, 5);
    Transfer();
    ASSERT_EQ(recorder.records.size(), 2u);
    EXPECT_EQ(recorder.records[0].Outcome, TransferOutcome::Refused);
    EXPECT_EQ(recorder.records[1].Outcome, TransferOutcome::Answered);
    // The refused transfer neither used the mask nor took it over, so the mask still applies to
    // the transfer it was set for.
    EXPECT_EQ(Trace_Bytes_Text(recorder.records[1].Request), "8a ** ** ** ** ** 0d ff ff");
}

TEST(TraceJson, ALineHoldsEveryFieldInReadingOrder) {
    TransferRecord record;
    // A fixed UTC time lets the whole line be compared byte for byte.
    record.Time = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), QTimeZone::utc());
    record.Port = QStringLiteral("COM2 /dev/ttyACM0");
    record.Request = {0x40, 0xFF};
    record.Answer = {Masked_Byte, 0x55};
    record.Outcome = TransferOutcome::No_Answer;
    record.Duration_Ms = 12.34567;
    const QByteArray line = Trace_Json_Line(record);
    // Keys come in the order time, port, request, answer, outcome, duration; the time has
    // milliseconds and a Z, Masked_Byte prints as **, and the duration is rounded to three
    // decimals, so 12.34567 gives 12.346.
    EXPECT_EQ(line, QByteArray("{\"time\":\"2026-03-04T05:06:07.089Z\",\"port\":\"COM2 "
                               "/dev/ttyACM0\",\"request\":\"40 ff\",\"answer\":\"** 55\","
                               "\"outcome\":\"no answer\",\"duration_ms\":12.346}"));
    EXPECT_FALSE(QJsonDocument::fromJson(line).isNull());
}

TEST(TraceFileTest, StopsWithAFinalLineBeforeItsLimitAndWritesNothingAfter) {
    QTemporaryDir dir;
    TransferRecord record;
    record.Time = QDateTime::currentDateTimeUtc();
    record.Port = QStringLiteral("LPT1");
    record.Request = std::vector<int>(20, 0x40);
    // Each line costs its JSON plus a newline, so a limit of three lines plus one byte lets three
    // records in; the fourth would pass the limit, so a stop line is written in its place and
    // nothing after it.
    const qint64 line_size = Trace_Json_Line(record).size() + 1;
    TraceFile trace(3 * line_size + 1);
    ASSERT_TRUE(trace.Open(dir.filePath(QStringLiteral("trace.jsonl"))));
    for (int i = 0; i < 5; ++i) {
        trace.Transaction(record);
    }
    EXPECT_FALSE(trace.Writing());
    QFile file(dir.filePath(QStringLiteral("trace.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting on the newline gives an empty last piece after the final line end.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);  // three transactions, the last line, the final line end
    const QJsonObject last = QJsonDocument::fromJson(lines[3]).object();
    EXPECT_EQ(last.value("trace").toString(), "stopped");
    EXPECT_TRUE(last.value("reason").toString().contains("limit"));
    EXPECT_TRUE(lines[4].isEmpty());
}

TEST(TraceFileTest, AFileThatCannotBeWrittenSaysWhy) {
    TraceFile trace;
    // A file in a folder that does not exist cannot be opened: Open returns false, Error_Text says
    // why, and no writing starts.
    EXPECT_FALSE(trace.Open(QStringLiteral("/nonexistent-folder/trace.jsonl")));
    EXPECT_FALSE(trace.Error_Text().isEmpty());
    EXPECT_FALSE(trace.Writing());
}

TEST(TransactionRingTest, KeepsTheNewestAndCountsTheRest) {
    // With room for two, the third record pushes out the oldest, lines stay oldest first, and
    // Dropped counts the one lost.
    TransactionRing ring(2);
    TransferRecord record;
    for (const int command : {0x41, 0x42, 0x43}) {
        record.Request = {command};
        ring.Transaction(record);
    }
    const QStringList lines = ring.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("\"request\":\"42\""));
    EXPECT_TRUE(lines[1].contains("\"request\":\"43\""));
    EXPECT_EQ(ring.Dropped(), 1u);
}

}  // namespace
