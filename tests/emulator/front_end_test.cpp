// The device models behind the program's own link: the serial bridge on a
// pseudo-terminal through the real serial backend, and the virtual
// parallel-port lines through the bit-level driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <memory>

#include "core/link_state.h"
#include "exchange.h"
#include "pty_bridge_server.h"
#include "speed_control_model.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/system_clock.h"
#include "spi/virtual_port_io.h"

namespace {

DeviceIdentity Front_End_Identity() {
    DeviceIdentity id;
    id.Letter = 'U';
    id.Version = *FirmwareVersion::From_Text(QStringLiteral("3.1.05"));
    id.Unlock_Code = Factory_Unlock_Code();
    id.Access_Text = Factory_Access_Text();
    return id;
}

class EmulatorFrontEnd : public ::testing::Test {
  protected:
    EmulatorFrontEnd() : device(Front_End_Identity()), delay(state) { state.Is_NT = true; }

    // COM1 is the emulator's pseudo-terminal.
    void Use_Serial(bool paced) {
        server = std::make_unique<PtyBridgeServer>(device);
        server->Set_Paced(paced);
        ASSERT_TRUE(server->Open()) << server->Error_Text().toStdString();
        HardwareIni ini;
        ini.Com_Path[1] = server->Slave_Path();
        comm = std::make_unique<QtSerialPort>(ini);
        comm->Set_CommPort(1);
        comm->Set_Settings(QStringLiteral("19200,n,8,1"));
        state.Port_Index = 5;
        link = std::make_unique<SpiLink>(state, port, *comm, delay, clock);
    }

    // LPT1 of the virtual port drives the device.
    void Use_Parallel() {
        port.Attach_Slave(&device);
        HardwareIni ini;
        comm = std::make_unique<QtSerialPort>(ini);
        state.Port_Index = 1;
        state.LPT_Base = port.GetLPTPortAddress(1);
        link = std::make_unique<SpiLink>(state, port, *comm, delay, clock);
        link->Calibrate();
    }

    // Sends the request (command byte first); reply cells 1..n afterwards.
    // The answer is awaited until answer_deadline_ms, or for the usual wait.
    QByteArray Transfer(const QByteArray& request, std::int32_t answer_deadline_ms = 0) {
        std::vector<int> cells_out(static_cast<std::size_t>(request.size()));
        for (int k = 0; k < request.size(); ++k) {
            cells_out[static_cast<std::size_t>(k)] = At(request, k);
        }
        Clear_Reply(reply);
        link->SPI_Transfer(cells_out, reply, answer_deadline_ms);
        QByteArray cells;
        for (int k = 1; k < request.size(); ++k) {
            cells.append(static_cast<char>(reply[static_cast<std::size_t>(k)]));
        }
        return cells;
    }

    void Round_Trip() {
        // The 40-byte image read arrives whole, then a PWM write is applied.
        device.Settings().VI = 40000;
        const QByteArray image = Transfer(Read(0x40, 40));
        EXPECT_EQ(image.left(3), Bytes({'U', 0x31, 0x05}));
        EXPECT_EQ(image.mid(20, 3), Bytes({0x40, 0x9C, 0x00}));
        EXPECT_EQ(image.mid(38, 1), Bytes({0}));
        EXPECT_EQ(device.Transactions().back().Request, Read(0x40, 40));

        // A read the program leaves before the answer's last bytes came does
        // not spill into the next one.
        EXPECT_EQ(Transfer(Read(0x40, 25)).left(3), Bytes({'U', 0x31, 0x05}));
        EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({'U', 0x31, 0x05}));

        EXPECT_EQ(Transfer(Bytes({0xA0, 0x12, 0x34, 0x56, 0x78, 0x4C}))[0], 'U');
        EXPECT_EQ(device.Settings().PWMCTL, 0x78u);
        EXPECT_EQ(device.Transactions().back().Verdict, Transaction::Checksum::Good);
    }

    LinkState state;
    std::vector<int> reply = std::vector<int>(49, 0);
    SpeedControlModel device;
    VirtualPortIo port;
    DelayTimer delay;
    SystemClock clock;
    std::unique_ptr<PtyBridgeServer> server;
    std::unique_ptr<QtSerialPort> comm;
    std::unique_ptr<SpiLink> link;
};

}  // namespace

TEST_F(EmulatorFrontEnd, SerialBridgeAtOnce) {
    Use_Serial(false);
    Round_Trip();
}

TEST_F(EmulatorFrontEnd, SerialBridgePacedAt19200Baud) {
    Use_Serial(true);
    Round_Trip();
}

TEST_F(EmulatorFrontEnd, SerialBridgeResynchronisesAfterGarbage) {
    Use_Serial(false);
    const QByteArray streams[] = {
        Bytes({0x55, 0xAA, 16, 16}),              // bytes outside any packet
        Bytes({16, 1, 30, 64, 255, 255, 16, 4}),  // a wrong length field
        Bytes({16, 1, 11, 64, 255}),              // a truncated packet
    };
    for (const QByteArray& garbage : streams) {
        // Another handle on the same terminal writes the garbage first.
        const int fd = ::open(server->Slave_Path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios raw{};
        ::tcgetattr(fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
        ASSERT_EQ(::write(fd, garbage.constData(), garbage.size()), garbage.size());
        const QByteArray answer = Transfer(Read(0x40, 10));
        ::close(fd);
        EXPECT_EQ(answer.left(3), Bytes({'U', 0x31, 0x05})) << garbage.toHex().constData();
    }
    EXPECT_GT(server->Bytes_Discarded(), 0);
}

// Reply position P of --spoil-once is the program's reply cell P: the letter
// is cell 1, the version cells 2 and 3.
TEST_F(EmulatorFrontEnd, SerialBridgeCarriesASpoiledByteIntoItsCell) {
    Use_Serial(false);
    device.Spoil_Once({.Transaction_Number = 2, .Position = 1, .Value = 'M'});
    device.Spoil_Once({.Transaction_Number = 3, .Position = 2, .Value = 0x20});
    EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({'U', 0x31, 0x05}));
    EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({'M', 0x31, 0x05}));
    EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({'U', 0x20, 0x05}));
    EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({'U', 0x31, 0x05}));
}

// --late-once: the held answer misses the usual wait and is dropped when the
// next request comes, so nothing of it spills into that one's answer; a
// transfer that waits long enough takes a held answer whole.
TEST_F(EmulatorFrontEnd, SerialBridgeHoldsOneAnswerBack) {
    const QByteArray heard = Bytes({'U', 0x31, 0x05});
    for (bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced" : "at once");
        Use_Serial(paced);
        server->Answer_Late_Once(2, 700);
        server->Answer_Late_Once(4, 400);
        EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), heard);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), Bytes({0, 255, 255}));
        EXPECT_LT(waited.elapsed(), 700);
        EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), heard);
        waited.start();
        EXPECT_EQ(Transfer(Read(0x40, 10), 3000).left(3), heard);
        EXPECT_GE(waited.elapsed(), 400);
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_EQ(Transfer(Read(0x40, 10)).left(3), heard);
        EXPECT_EQ(server->Packets_Answered(), 5);
    }
}

TEST_F(EmulatorFrontEnd, ParallelPortLinesThroughShiftByte) {
    Use_Parallel();
    Round_Trip();
    // Reply byte 0 is clocked in too.
    EXPECT_EQ(reply[0], 0);
    // The unlock request reaches the device bit for bit.
    QByteArray unlock = Bytes({0x9A, 4, 8, 7, 1, 2, 0, 3, 0, 0, 0});
    Seal(unlock, 9);
    Transfer(unlock);
    EXPECT_TRUE(device.In_Boot_Loader());
    EXPECT_EQ(Transfer(Read(0x40, 10)).left(2), Bytes({'$', 'U'}));
}
