/*
 * Drives SpiLink's parallel-port route against VirtualPortIo, which logs every register access and
 * clocks the bits into a ScriptedSlave that records what it got and answers from a script. The
 * helpers pull the data-register writes out of that log and find rising edges of bit 0, the clock,
 * to check bit order and that bit 1, the data line, was set before each edge. The fixture points
 * LinkState at base 0x378 and uses a closed serial port. The tests cover shifting one byte, which
 * command values exchange bytes, a missing or failing port, port preparation, refusal during a
 * wait, and the 255-cell cut.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <optional>
#include <span>

#include "core/link_state.h"
#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "scripted_slave.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// The data register sits at the base, status is read at base+1, and control is written at base+2.
constexpr std::uint16_t kBase = 0x378;

struct Edge {
    int mosi;         // data line at the rising clock edge
    bool set_before;  // the data bit was already on the line with the clock low
};

class ParallelLink : public ::testing::Test {
  protected:
    ParallelLink() : delay(state), link(state, port, comm, delay, clock) {
        state.Port_Index = 1;
        state.LPT_Base = kBase;
    }

    std::vector<std::uint8_t> Data_Writes() const {
        std::vector<std::uint8_t> writes;
        for (const auto& access : port.Accesses()) {
            if (access.write && access.address == kBase) {
                writes.push_back(access.value);
            }
        }
        return writes;
    }
    int Status_Reads() const {
        int reads = 0;
        for (const auto& access : port.Accesses()) {
            reads += !access.write && access.address == kBase + 1 ? 1 : 0;
        }
        return reads;
    }
    std::vector<Edge> Rising_Edges() const {
        std::vector<Edge> edges;
        // Starts from 4, the idle data value, whose clock bit is low, so a first write with bit 0
        // set counts as a rising edge.
        std::uint8_t previous = 4;
        for (std::uint8_t value : Data_Writes()) {
            if ((previous & 1) == 0 && (value & 1) != 0) {
                // set_before compares the data bit of the write before the edge with the data bit
                // at the edge; if they are equal, the bit was already on the line while the clock
                // was low.
                edges.push_back({(value >> 1) & 1, ((previous >> 1) & 1) == ((value >> 1) & 1)});
            }
            previous = value;
        }
        return edges;
    }
    void Fill_Tx(int command) {
        // Eleven cells: the command in cell 0 and 255 in all the others.
        request.assign(11, 255);
        request[0] = command;
    }
    // Sends request cells 0..last.
    TransferResult Transfer(int last) {
        return link.SPI_Transfer(
            std::span<const int>(request).first(static_cast<std::size_t>(last) + 1), reply);
    }

    LinkState state;
    std::vector<int> request = std::vector<int>(11, 0);
    std::vector<int> reply = std::vector<int>(11, 0);
    VirtualPortIo port;
    ClosedSerialPort comm;
    // Built in the constructor's initializer list; members are built in declaration order, so
    // state, port, comm and clock exist before delay and link take references to them.
    DelayTimer delay;
    FedClock clock{{0.0f}};
    SpiLink link;
};

class ShiftByteValue : public ParallelLink, public ::testing::WithParamInterface<int> {};

TEST_P(ShiftByteValue, PutsEachBitOnTheDataLineBeforeItsClockAndReadsTheDevice) {
    const int value = GetParam();
    // The slave answers with the value XOR 0x5A, which never equals the value, so a reply that
    // only echoed the sent byte would fail.
    const std::uint8_t reply = static_cast<std::uint8_t>(value ^ 0x5A);
    ScriptedSlave slave({reply});
    port.Attach_Slave(&slave);

    EXPECT_EQ(link.Shift_Byte(value), reply);

    const auto edges = Rising_Edges();
    // There must be eight rising edges, most significant bit first, each with its bit already on
    // the data line.
    ASSERT_EQ(edges.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(edges[i].mosi, (value >> (7 - i)) & 1) << "bit " << 7 - i;
        EXPECT_TRUE(edges[i].set_before) << "bit " << 7 - i;
    }
    const auto writes = Data_Writes();
    // One byte costs 25 data writes and one status read per bit; the multi-byte test below
    // multiplies these counts by 11.
    EXPECT_EQ(writes.size(), 25u);
    EXPECT_EQ(Status_Reads(), 8);
    for (std::uint8_t w : writes) {
        EXPECT_EQ(w & ~3, 0) << "select low, no other bits";
    }
    // The last write leaves the clock low with the byte's last bit still on the data line: 2 if
    // bit 0 of the value is 1, otherwise 0.
    EXPECT_EQ(port.Data_Register(), (value & 1) != 0 ? 2 : 0);
    ASSERT_EQ(slave.received.size(), 1u);
    EXPECT_EQ(slave.received[0], value);
}

INSTANTIATE_TEST_SUITE_P(Values, ShiftByteValue,
                         ::testing::Values(0xA5, 0x00, 0xFF, 0x3C, 0x01, 0x80, 0x5A));

TEST_F(ParallelLink, HeldInputLineGivesAllOnesOrAllZeros) {
    ScriptedSlave slave({0x5A, 0x5A, 0x5A});
    port.Attach_Slave(&slave);
    for (bool high : {true, false}) {
        // A held input line overrides the slave: every status read gives the same bit, so the
        // shift reads 255 or 0 whatever is sent.
        port.Hold_Input(high);
        for (int value : {0x00, 0xA5, 0xFF}) {
            EXPECT_EQ(link.Shift_Byte(value), high ? 255 : 0) << high << " " << value;
        }
    }
}

TEST_F(ParallelLink, CommandBitsDecideWhetherBytesAreExchanged) {
    struct Case {
        int command;
        bool shifts;
    };
    // Of the values tried, 64, 128, 138, 144 and 0xC0 exchange bytes, while 0 and 63 do not.
    const Case cases[] = {{64, true},   {128, true}, {138, true}, {144, true},
                          {0xC0, true}, {0, false},  {63, false}};
    const std::vector<std::uint8_t> replies = {'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ScriptedSlave slave(replies);
        port.Attach_Slave(&slave);
        port.Clear_Accesses();
        Fill_Tx(c.command);
        Clear_Reply(reply);

        // The parallel port cannot tell a silent device.
        EXPECT_EQ(Transfer(10), TransferResult::Answered);

        const auto writes = Data_Writes();
        ASSERT_GE(writes.size(), 3u);
        // Every transfer starts with a write of 0 and ends with 0 and then the idle 4, even when
        // no byte is shifted.
        EXPECT_EQ(writes.front(), 0);
        EXPECT_EQ(writes[writes.size() - 2], 0);
        EXPECT_EQ(writes.back(), 4);
        EXPECT_EQ(port.Data_Register(), 4);
        EXPECT_EQ(slave.begins, 1);
        EXPECT_EQ(slave.ends, 1);
        if (c.shifts) {
            // Three framing writes plus 25 per byte for all 11 cells, 278 in all, and 8 status
            // reads per cell.
            EXPECT_EQ(writes.size(), 3u + 11u * 25u);
            EXPECT_EQ(Status_Reads(), 11 * 8);
            const std::vector<std::uint8_t> sent(request.begin(), request.end());
            EXPECT_EQ(slave.received, sent);
            EXPECT_EQ(reply, std::vector<int>(replies.begin(), replies.end()));
        } else {
            // Without a shift only the framing is written; reply cell 0 keeps the 255 from
            // Clear_Reply while cell 1 ends up 0.
            EXPECT_EQ(writes, (std::vector<std::uint8_t>{0, 0, 4}));
            EXPECT_TRUE(slave.received.empty());
            EXPECT_EQ(reply[0], 255);
            EXPECT_EQ(reply[1], 0);
        }
    }
}

TEST_F(ParallelLink, NoPortMeansNoAccessAndNoAnswer) {
    // Base 0 means no port: the transfer reports No_Answer, preparing, idling and shifting touch
    // no register, Shift_Byte returns 0, and of the reply only cell 1 changes, to 0.
    state.LPT_Base = 0;
    Fill_Tx(64);
    Clear_Reply(reply);
    EXPECT_EQ(Transfer(10), TransferResult::No_Answer);
    link.Prepare_Port();
    link.Idle_Port();
    EXPECT_EQ(link.Shift_Byte(0xA5), 0);
    EXPECT_TRUE(port.Accesses().empty());
    EXPECT_EQ(reply[1], 0);
    EXPECT_EQ(reply[2], 255);
}

TEST_F(ParallelLink, FailingPortLibraryIsAbsorbed) {
    // Every port access fails, yet the transfer returns normally, cell 1 is 0, and the virtual
    // data register still ends at the idle 4.
    port.Set_Failing(true);
    Fill_Tx(64);
    Clear_Reply(reply);
    Transfer(10);
    EXPECT_EQ(reply[1], 0);
    EXPECT_EQ(port.Data_Register(), 4);
}

TEST_F(ParallelLink, NonStandardBaseAddressCarriesTheTransaction) {
    // A base the virtual port does not know by default is added first; with Port_Index 0 and that
    // base, a three-cell transfer still goes through.
    port.Add_Base(0x2E0);
    state.Port_Index = 0;
    state.LPT_Base = 0x2E0;
    ScriptedSlave slave({0, 'S', 0x31});
    port.Attach_Slave(&slave);
    Fill_Tx(64);
    Transfer(2);
    EXPECT_EQ(reply[1], 'S');
    EXPECT_EQ(reply[2], 0x31);
    EXPECT_EQ(slave.received.size(), 3u);
}

TEST_F(ParallelLink, PortPreparationWritesControlThenData) {
    link.Prepare_Port();
    link.Idle_Port();
    using A = VirtualPortIo::Access;
    // Control gets 15 and then 11 at base+2, and the idle value 4 is then written to the data
    // register twice.
    EXPECT_EQ(
        port.Accesses(),
        (std::vector<A>{
            {true, kBase + 2, 15}, {true, kBase + 2, 11}, {true, kBase, 4}, {true, kBase, 4}}));
}

TEST_F(ParallelLink, ClearReplyFillsEveryCell) {
    reply.assign(49, 0);
    // Clear_Reply sets every cell to 255, whatever the vector's length.
    Clear_Reply(reply);
    EXPECT_EQ(reply, std::vector<int>(49, 255));
}

TEST_F(ParallelLink, NoTransactionStartsWhileAWaitRuns) {
    ScriptedSlave slave({'M'});
    port.Attach_Slave(&slave);
    Fill_Tx(64);
    Clear_Reply(reply);
    bool ran = false;
    bool busy_inside = false;
    std::optional<TransferResult> inside;
    QTimer::singleShot(0, [&] {
        ran = true;
        // Inside the wait the link reports busy and refuses the transfer without touching the port
        // or the reply.
        busy_inside = link.Busy();
        inside = Transfer(10);
    });
    link.Delay_MSec(20);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(busy_inside);
    EXPECT_EQ(inside, TransferResult::Refused);
    EXPECT_FALSE(link.Busy());
    EXPECT_TRUE(port.Accesses().empty());
    EXPECT_EQ(reply[1], 0);

    // Once the wait has ended, the same request goes through and cell 0 holds the slave's 'M'.
    Transfer(10);
    EXPECT_EQ(reply[0], 'M');
}

TEST_F(ParallelLink, RequestLongerThan255BytesIsCutThere) {
    ScriptedSlave slave;
    port.Attach_Slave(&slave);
    // A 300-cell request sends only its first 255 cells and writes only reply cells 0 to 254; cell
    // 255 keeps its 7.
    request.assign(300, 255);
    request[0] = 64;
    reply.assign(300, 7);
    link.SPI_Transfer(request, reply);
    EXPECT_EQ(slave.received.size(), 255u);
    EXPECT_EQ(reply[254], 255);
    EXPECT_EQ(reply[255], 7);
}

}  // namespace
