// The support report: what it names, and that no boot-loader code or
// password reaches it, however the settings files hold them.
#include "spi/diagnostics_report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/shared_state.h"
#include "fake_clocks.h"
#include "fake_port_io.h"
#include "fake_serial_port.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/transaction_ring.h"

namespace {

// Writes the text byte for byte, so CR-LF line ends stay as given; a failed open stops only this
// helper, since ASSERT_TRUE in a void function returns from it.
void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DiagnosticsReportTest, NamesVersionsPortsFilesAndTransactionsButNoSecret) {
    QTemporaryDir dir;
    QTemporaryDir system_dir;
    // The settings file holds secrets in four places: as values of the code keys, as a Password in
    // another section, inside a comment line, and on a stray line with no key.
    Write(dir.filePath("SPI_Hardware.Ini"),
          "[Ports]\r\nCOM1=/dev/ttyUSB7\r\n[upgrade]\r\nUnlockCode=7654321\r\n"
          "AccessText=SECRET1\r\n; the old code was 1112223\r\nstray 9998887\r\n"
          "[Other]\r\nPassword=hunter2\r\nName=bench\r\n");
    Write(dir.filePath("SPI_Interface.Ini"), "[Setup]\r\nLastConnected=Speed Control\r\n");

    // A transaction whose cells 1..7 carry a code, as the boot-loader link
    // marks them.
    SharedState state;
    state.Port_Index = 5;
    state.Is_NT = true;
    FakePortIo port_io;
    FakeSerialPort comm;
    comm.Ports[1] = FakeCom("/dev/ttyUSB7", true, {}, '$');
    comm.Set_CommPort(1);
    SteppingClock clock;
    DelayTimer delay(state);
    SpiLink link(state, port_io, comm, delay, clock);
    TransactionRing ring;
    link.Add_Observer(&ring);
    // A command byte, the seven code digits, then two more cells; nothing in the request itself is
    // masked.
    const std::vector<int> unlock{0x8A, '7', '6', '5', '4', '3', '2', '1', 0x11, 13};
    std::vector<int> reply(12, 255);
    // Cells 1 to 8 of the next request are hidden in the trace, so the ring's line shows eight
    // asterisks between 8a and 0d.
    link.Hide_Next_Request(1, 8);
    link.SPI_Transfer(unlock, reply);

    DiagnosticsInput input;
    input.Program = "CORVEX SPI Interface 901.0.14";
    input.Start_Dir = dir.path();
    input.System_Hardware_Dir = system_dir.path();
    // The report prints each listed system port followed by a colon and a status.
    input.System_Ports = {"/dev/ttyS0"};
    input.Transactions = ring.Lines();
    const QString report = Diagnostics_Report(input);

    // Each string is a fragment the report must contain: the program name, the Qt and system
    // lines, the mapped COM port, the interface settings, the masked keys with the plain Name
    // beside them, and the transaction with its code cells masked.
    for (const char* expected :
         {"CORVEX SPI Interface 901.0.14",
          "Qt: ", "System: ", "/dev/ttyS0: ", "COM1 = /dev/ttyUSB7 (mapped): missing",
          "LastConnected=Speed Control", "UnlockCode=(masked)", "AccessText=(masked)",
          "Password=(masked)", "Name=bench", "\"request\":\"8a ** ** ** ** ** ** ** ** 0d\""}) {
        EXPECT_TRUE(report.contains(QString::fromLatin1(expected))) << expected;
    }
    // No secret may appear in any form, including the hex spellings of the code digits and of the
    // access text's first letters, which an unmasked request line would show.
    for (const char* secret :
         {"7654321", "SECRET1", "1112223", "9998887", "hunter2", "37 36 35", "53 45 43"}) {
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
    }
}

}  // namespace
