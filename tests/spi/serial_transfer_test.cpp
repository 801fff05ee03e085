/*
 * Drives SpiLink over QtSerialPort against a pseudo-terminal whose far end plays the serial
 * bridge. The fixture writes an SPI_Hardware.Ini mapping COM1, loads it into a fresh port set to
 * 19200,n,8,1 and builds the link on that port. Each transfer opens the port, sends one framed
 * packet, waits for a whole answer and closes the port again. The cases check the framing, which
 * answers fill the reply, how long the wait lasts, that events keep flowing during it, and that a
 * nested transfer is refused.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <span>

#include "core/link_state.h"
#include "fake_clocks.h"
#include "pty_far_end.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// Each int keeps its low eight bits, so values up to 255 and ASCII letters go in as single bytes.
QByteArray Raw_Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

// COM1 is mapped to a pseudo-terminal whose far end plays the bridge.
class SerialLink : public ::testing::Test {
  protected:
    SerialLink() : delay(state) {
        state.Port_Index = 5;
        // Is_NT selects the NT answer budget. SlowDeviceStillGivesUpAfterTheBudget clears it to
        // get the 19-poll one.
        state.Is_NT = true;
    }

    void SetUp() override {
        ASSERT_TRUE(far.Ok());
        ASSERT_TRUE(dir.isValid());
        Map_Com1(far.Path());
    }

    // Port and link are rebuilt together, since the link refers to the port. The file uses CRLF
    // line ends and holds only a [Ports] section with COM1.
    void Map_Com1(const QString& path) {
        QFile ini(dir.filePath(QStringLiteral("SPI_Hardware.Ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Ports]\r\nCOM1=%1\r\n").arg(path).toLocal8Bit());
        ini.close();
        comm = std::make_unique<QtSerialPort>(Load_Hardware_Ini(dir.path()));
        comm->Set_CommPort(1);
        comm->Set_Settings(QStringLiteral("19200,n,8,1"));
        link = std::make_unique<SpiLink>(state, port, *comm, delay, clock);
    }

    // Sends request cells 0..last into the reply.
    TransferResult Transfer(int last) {
        return link->SPI_Transfer(
            std::span<const int>(request).first(static_cast<std::size_t>(last) + 1), reply);
    }

    // Request = command followed by (last) bytes of 255, reply all 255, then
    // the transfer.
    TransferResult Read(int command, int last) {
        request.assign(request.size(), 255);
        request[0] = command;
        Clear_Reply(reply);
        const TransferResult result = Transfer(last);
        far.Collect();
        return result;
    }

    std::vector<int> Rx() const { return reply; }

    LinkState state;
    std::vector<int> request = std::vector<int>(11, 0);
    std::vector<int> reply = std::vector<int>(11, 0);
    VirtualPortIo port;
    DelayTimer delay;
    // It is fed a single time, so a second clock read throws and fails the test.
    FedClock clock{{0.0f}};
    PtyFarEnd far;
    QTemporaryDir dir;
    std::unique_ptr<QtSerialPort> comm;
    std::unique_ptr<SpiLink> link;
};

TEST_F(SerialLink, SendsTheBytesInOnePacketWithoutEscaping) {
    struct Case {
        std::vector<int> tx;
        QByteArray packet;
    };
    // A packet is 16, 1, the request count, the request bytes, then 16, 4. Data bytes of 16 and 1
    // go out single, not doubled, so four request bytes give 16 1 4 128 16 1 16 16 4.
    const Case cases[] = {
        {{64, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         Raw_Bytes({16, 1, 11, 64, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 16, 4})},
        {{128, 16, 1, 16}, Raw_Bytes({16, 1, 4, 128, 16, 1, 16, 16, 4})},
        {{138}, Raw_Bytes({16, 1, 1, 138, 16, 4})},
    };
    for (const Case& c : cases) {
        far.received.clear();
        far.packets = 0;
        request.assign(11, 0);
        reply.assign(11, 0);
        std::copy(c.tx.begin(), c.tx.end(), request.begin());
        Transfer(static_cast<int>(c.tx.size()) - 1);
        far.Collect();
        EXPECT_EQ(far.received.toHex(' '), c.packet.toHex(' '));
        EXPECT_FALSE(comm->PortOpen());
    }
}

TEST_F(SerialLink, StoresTheAnswerFromItsFifthCharacter) {
    const QByteArray spi = Raw_Bytes({0, 'M', 0x31, 3, 4, 5, 6, 7, 8, 9, 10});
    far.on_packet = [&](const QByteArray&) { far.Write(Bridge_Answer(spi)); };
    struct Case {
        int upper_bound;
        std::vector<int> rx;
    };
    // Reply cell k takes answer character k+3: after 16, 1, 11 and the device's first byte, cell 1
    // gets 'M'. Cell 0 takes nothing from the answer and reads 255. With 13 cells, cells 11 and 12
    // take the 16, 4 trailer.
    const Case cases[] = {
        // b0 and the trailer have no cells
        {10, {255, 'M', 0x31, 3, 4, 5, 6, 7, 8, 9, 10}},
        // a larger reply takes the trailer as well
        {12, {255, 'M', 0x31, 3, 4, 5, 6, 7, 8, 9, 10, 16, 4}},
    };
    for (const Case& c : cases) {
        request.assign(static_cast<std::size_t>(c.upper_bound) + 1, 0);
        reply.assign(static_cast<std::size_t>(c.upper_bound) + 1, 0);
        Read(64, 10);
        EXPECT_EQ(Rx(), c.rx);
        EXPECT_FALSE(comm->PortOpen());
    }
}

TEST_F(SerialLink, OnlyAWholePacketFillsTheReply) {
    struct Case {
        const char* name;
        QByteArray answer;
    };
    const QByteArray spi = Raw_Bytes({0, 'S', 0x31, 3, 4, 5, 6, 7, 8, 9, 10});
    const QByteArray whole = Bridge_Answer(spi);
    QByteArray flood(300, 'x');
    flood[4] = 'U';
    QByteArray garbage;
    // This answer has the length of a whole answer but formula-made bytes, so length alone must
    // not count as a packet.
    for (int k = 0; k < whole.size(); ++k) {
        garbage.append(static_cast<char>((k * 37 + 11) & 0xFF));
    }
    QByteArray wrong_kind = whole;
    wrong_kind[1] = 2;
    QByteArray wrong_trailer = whole;
    wrong_trailer[whole.size() - 1] = 5;
    QByteArray no_lead = whole;
    no_lead[0] = 0;
    // A count that disagrees announces 10 bytes but carries 11 and must be refused.
    const Case cases[] = {
        {"no answer", {}},
        {"three characters", Raw_Bytes({16, 1, 11})},
        {"cut short", whole.left(6)},
        {"every data cell but no trailer", whole.left(whole.size() - 2)},
        {"half a trailer", whole.left(whole.size() - 1)},
        {"wrong trailer", wrong_trailer},
        {"padded after", whole + Raw_Bytes({0})},
        {"padded before", Raw_Bytes({0}) + whole},
        {"answer twice", whole + whole},
        {"fewer bytes than asked", Bridge_Answer(spi.left(10))},
        {"more bytes than asked", Bridge_Answer(spi + Raw_Bytes({11}))},
        {"count that disagrees", Raw_Bytes({16, 1, 10}) + spi + Raw_Bytes({16, 4})},
        {"wrong packet kind", wrong_kind},
        {"no packet start", no_lead},
        {"garbage of the right length", garbage},
        {"stream of 0x55", QByteArray(40, 0x55)},
        {"too much", flood},
    };
    // This is what Read leaves when nothing is stored: cell 1 at 0, the rest at 255.
    const std::vector<int> untouched = {255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        far.on_packet = [&](const QByteArray&) { far.Write(c.answer); };
        EXPECT_EQ(Read(64, 10), TransferResult::No_Answer);
        EXPECT_EQ(Rx(), untouched);
        EXPECT_FALSE(comm->PortOpen());
    }
    // The same device answering whole is heard, also when its bytes look like
    // framing characters.
    for (const QByteArray& bytes : {spi, Raw_Bytes({0, 'S', 16, 4, 16, 1, 11, 16, 4, 16, 16})}) {
        far.on_packet = [&](const QByteArray&) { far.Write(Bridge_Answer(bytes)); };
        EXPECT_EQ(Read(64, 10), TransferResult::Answered);
        std::vector<int> rx = {255};
        for (qsizetype k = 1; k < bytes.size(); ++k) {
            rx.push_back(static_cast<unsigned char>(bytes[k]));
        }
        EXPECT_EQ(Rx(), rx);
    }
}

TEST_F(SerialLink, AnswerThatTricklesInArrivesWhole) {
    const QByteArray spi = Raw_Bytes({0, 'H', 0x12, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::vector<int> rx = {255, 'H', 0x12, 3, 4, 5, 6, 7, 8, 9, 10};
    far.on_packet = [&](const QByteArray&) { far.Trickle(Bridge_Answer(spi), 4); };
    EXPECT_EQ(Read(64, 10), TransferResult::Answered);
    EXPECT_EQ(Rx(), rx);
    // Every data cell at once, the trailer a little later: still waited for.
    far.on_packet = [&](const QByteArray&) {
        const QByteArray answer = Bridge_Answer(spi);
        far.Write(answer.left(answer.size() - 2));
        far.Trickle(answer.right(2), 20);
    };
    EXPECT_EQ(Read(64, 10), TransferResult::Answered);
    EXPECT_EQ(Rx(), rx);
}

TEST_F(SerialLink, SlowDeviceStillGivesUpAfterTheBudget) {
    // Non-NT budget: 19 polls. The answer starts long after that.
    state.Is_NT = false;
    // The answer is written 2000 ms after the packet, long after the 19 polls are spent.
    far.on_packet = [&](const QByteArray&) {
        QTimer::singleShot(2000, &far, [&] { far.Write(Bridge_Answer(Raw_Bytes({0, 'M'}))); });
    };
    EXPECT_EQ(Read(64, 1), TransferResult::No_Answer);
    EXPECT_EQ(reply[1], 0);
    EXPECT_FALSE(comm->PortOpen());
}

// An answer deadline is a time: a whole answer that comes late within it
// counts, and the wait ends as soon as it has come; the usual wait stays
// short, so a missing device is soon told. Events flow during the wait.
TEST_F(SerialLink, AnswerDeadlineTakesALateAnswer) {
    struct Case {
        const char* name;
        int late_ms;
        std::int32_t deadline_ms;  // 0: the usual wait
        TransferResult result;
        qint64 at_least_ms;
        qint64 below_ms;
    };
    // The usual wait gives up between 150 and 600 ms, before a 600 ms answer. A 3 s deadline ends
    // once the 600 ms answer is whole, well under 1500 ms. A 300 ms deadline gives up before a 1.5
    // s answer.
    const Case cases[] = {
        {"usual wait, answer 600 ms late", 600, 0, TransferResult::No_Answer, 150, 600},
        {"deadline 3 s, answer 600 ms late", 600, 3000, TransferResult::Answered, 600, 1500},
        {"deadline 300 ms, answer 1.5 s late", 1500, 300, TransferResult::No_Answer, 300, 1000},
        {"deadline 3 s, answer at once", 0, 3000, TransferResult::Answered, 0, 500},
    };
    const QByteArray spi = Raw_Bytes({0, '$', 'U', 0, 4, 5, 6, 7, 8, 9, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyFarEnd late_end;  // a far end of its own: a late answer stays behind in it
        ASSERT_TRUE(late_end.Ok());
        Map_Com1(late_end.Path());
        late_end.on_packet = [&](const QByteArray&) {
            // The single shot is tied to late_end. If late_end is destroyed at the end of the case
            // first, the late write never runs.
            QTimer::singleShot(c.late_ms, &late_end, [&] { late_end.Write(Bridge_Answer(spi)); });
        };
        int events = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] { ++events; });
        ticks.start(50);
        request.assign(request.size(), 255);
        request[0] = 64;
        Clear_Reply(reply);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(link->SPI_Transfer(request, reply, c.deadline_ms), c.result);
        const qint64 elapsed = waited.elapsed();
        ticks.stop();
        EXPECT_GE(elapsed, c.at_least_ms);
        EXPECT_LT(elapsed, c.below_ms);
        // A 50 ms timer ticks throughout, so a 700 ms wait needs at least 12 counted ticks. That
        // holds only if the transfer runs the event loop while it waits.
        EXPECT_GE(events, static_cast<int>(elapsed / 50) - 2) << "the windows stay live";
        EXPECT_EQ(reply[1], c.result == TransferResult::Answered ? '$' : 0);
        EXPECT_FALSE(comm->PortOpen());
        EXPECT_FALSE(link->Busy());
    }
}

// The program closes: its cancelled wait timer ends the wait at once.
TEST_F(SerialLink, CancelledWaitTimerEndsTheAnswerDeadline) {
    far.on_packet = [&](const QByteArray&) {};  // never answers
    // Cancel runs from the event loop 100 ms in. The link must give up on its 5000 ms deadline in
    // well under 1000 ms.
    QTimer::singleShot(100, &delay, [&] { delay.Cancel(); });
    request.assign(request.size(), 255);
    request[0] = 64;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(link->SPI_Transfer(request, reply, 5000), TransferResult::No_Answer);
    EXPECT_LT(waited.elapsed(), 1000);
    EXPECT_EQ(reply[1], 0);
}

TEST_F(SerialLink, PortThatCannotBeOpenedSendsNothing) {
    const QString not_a_terminal = dir.filePath(QStringLiteral("plain_file"));
    QFile plain(not_a_terminal);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // One path does not exist and one is a plain file, no terminal. Either way the open fails with
    // error text, the plain file stays empty, and the far end, no longer mapped, receives nothing.
    for (const QString& path : {dir.filePath(QStringLiteral("missing")), not_a_terminal}) {
        SCOPED_TRACE(path.toStdString());
        Map_Com1(path);
        Read(64, 10);
        EXPECT_EQ(reply[1], 0);
        EXPECT_FALSE(comm->PortOpen());
        EXPECT_FALSE(comm->Error_Text().isEmpty());
    }
    EXPECT_EQ(QFile(not_a_terminal).size(), 0);
    far.Collect();
    EXPECT_TRUE(far.received.isEmpty());
}

TEST_F(SerialLink, DeviceThatVanishesKeepsOnlyAWholeAnswer) {
    struct Case {
        const char* name;
        QByteArray answer;
        TransferResult result;
        std::vector<int> rx;
    };
    const Case cases[] = {
        {"mid answer",
         Raw_Bytes({16, 1, 11, 0, 'S', 7}),
         TransferResult::No_Answer,
         {255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"after its answer",
         Bridge_Answer(Raw_Bytes({0, 'S', 7, 3, 4, 5, 6, 7, 8, 9, 10})),
         TransferResult::Answered,
         {255, 'S', 7, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyFarEnd vanishing;
        ASSERT_TRUE(vanishing.Ok());
        Map_Com1(vanishing.Path());
        vanishing.on_packet = [&](const QByteArray&) {
            vanishing.Write(c.answer);
            // The hang-up comes 30 ms after the write, so the link has either half an answer or a
            // whole one before the port goes.
            QTimer::singleShot(30, &vanishing, [&] { vanishing.Hang_Up(); });
        };
        EXPECT_EQ(Read(64, 10), c.result);
        EXPECT_EQ(Rx(), c.rx);
        EXPECT_FALSE(comm->PortOpen());
        // A short event loop lets the hang-up take effect before the next transfer.
        QEventLoop gone;
        QTimer::singleShot(60, &gone, &QEventLoop::quit);
        gone.exec();
        // The next transaction finds no device and gets no answer.
        EXPECT_EQ(Read(64, 10), TransferResult::No_Answer);
        EXPECT_EQ(reply[1], 0);
        EXPECT_FALSE(comm->PortOpen());
    }
}

TEST_F(SerialLink, NoSecondTransactionStartsDuringTheWait) {
    far.on_packet = [&](const QByteArray&) {
        QTimer::singleShot(20, &far, [&] { far.Write(Bridge_Answer(Raw_Bytes({0, 'M', 1}))); });
    };
    bool busy_inside = false;
    std::optional<TransferResult> inner;
    // This fires 5 ms in, while the outer transfer waits for an answer due at 20 ms. The link
    // reports Busy and refuses the nested transfer without sending, so the far end counts one
    // packet.
    QTimer::singleShot(5, &far, [&] {
        busy_inside = link->Busy();
        inner = Transfer(2);
    });
    EXPECT_EQ(Read(64, 2), TransferResult::Answered);
    EXPECT_TRUE(busy_inside);
    EXPECT_EQ(inner, TransferResult::Refused);
    EXPECT_EQ(far.packets, 1);
    EXPECT_EQ(reply[1], 'M');
    EXPECT_EQ(reply[2], 1);
    EXPECT_FALSE(link->Busy());
}

TEST_F(SerialLink, PortOpenedBeforehandIsUsedAndClosed) {
    far.on_packet = [&](const QByteArray&) { far.Write(Bridge_Answer(Raw_Bytes({0, 'u', 0x20}))); };
    // A port opened beforehand gets no second packet and is not left open: one packet goes out and
    // the port is closed after the answer.
    ASSERT_TRUE(comm->Open());
    Read(64, 2);
    EXPECT_EQ(far.packets, 1);
    EXPECT_EQ(reply[1], 'u');
    EXPECT_FALSE(comm->PortOpen());
}

}  // namespace
