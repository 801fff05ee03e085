/*
 * Checks how system serial ports are ordered, how a COM number resolves through the hardware file
 * or else the ordered list, how line-settings text is parsed, and how an open port sends, receives
 * and notices a hang-up. The port tests run against a pseudo-terminal whose far end the test
 * drives. They poll with Until instead of running an event loop, so the port has to take in bytes
 * through its own calls. The listing test gives the port a counting lister to show how seldom the
 * system is asked.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "pty_far_end.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/serial_port_map.h"

namespace {

// Polls until the condition holds or two seconds have passed.
bool Until(const std::function<bool()>& condition) {
    // The condition is tried before the clock is checked, so one that already holds returns at
    // once. False comes only after more than 2000 ms, with 1 ms sleeps between tries.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 2000) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

TEST(SerialPortMap, UsbBridgesComeFirstThenTheOthersEachByName) {
    struct Case {
        QStringList found;
        QStringList ordered;
    };
    // ttyUSB names lead, then ttyACM, then the rest in name order. Numbers compare as numbers, so
    // ttyUSB2 precedes ttyUSB10 and ttyS9 precedes ttyS10.
    const Case cases[] = {
        {{"/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB0"},
         {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"}},
        {{"/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyS10", "/dev/ttyS9"},
         {"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS9", "/dev/ttyS10"}},
        {{"/dev/ttyAMA0", "/dev/ttyACM1", "/dev/rfcomm0"},
         {"/dev/ttyACM1", "/dev/rfcomm0", "/dev/ttyAMA0"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Order_Serial_Ports(c.found), c.ordered) << c.found.join(' ').toStdString();
    }
}

TEST(SerialPortMap, ComNumberTakesTheFileMappingElseTheNthSystemPort) {
    HardwareIni ini;
    ini.Com_Path[2] = QStringLiteral("/dev/ttyACM7");
    const QStringList system = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"};
    struct Case {
        int n;
        QString path;
    };
    // Only COM2 is mapped. The others take system entry n-1, so COM3 is still the third listed
    // port and is not shifted by the mapping. 4, 0 and 11 find no path and give empty text.
    const Case cases[] = {
        {1, "/dev/ttyUSB0"}, {2, "/dev/ttyACM7"}, {3, "/dev/ttyS0"}, {4, ""}, {0, ""}, {11, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Com_Device_Path(ini, c.n, system), c.path) << c.n;
    }
}

TEST(SerialPortMap, LineSettingsText) {
    struct Case {
        const char* text;
        bool ok;
        LineSettings settings;
    };
    // The expected fourth value is the stop bits doubled: 1 gives 2, 1.5 gives 3, 2 gives 4.
    // Parity is lower-cased, so E becomes e. Text with a field too few, a non-numeric rate, an
    // unknown parity, nine data bits or three stop bits is refused, as is empty text.
    const Case cases[] = {
        {"19200,n,8,1", true, {19200, 'n', 8, 2}},
        {"9600,E,7,2", true, {9600, 'e', 7, 4}},
        {"115200,o,8,1.5", true, {115200, 'o', 8, 3}},
        {"19200,n,8", false, {}},
        {"fast,n,8,1", false, {}},
        {"19200,x,8,1", false, {}},
        {"19200,n,9,1", false, {}},
        {"19200,n,8,3", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        LineSettings parsed;
        EXPECT_EQ(Parse_Line_Settings(QString::fromLatin1(c.text), &parsed), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(parsed, c.settings) << c.text;
        }
    }
}

// The system's serial ports are listed once for all COM numbers the file does
// not map, until asked afresh or until a listed port has gone.
TEST(QtSerialPort, SystemPortsAreListedOnceForEveryComNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file that is there (no terminal, so opening it fails) and one that is not.
    const QString present = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = dir.filePath(QStringLiteral("ttyUSB1"));
    struct Case {
        const char* what;
        QStringList listed;
        int listings_after_scan;
    };
    const Case cases[] = {
        {"no ports", {}, 1},
        {"a port that is there", {present}, 1},
        // COM2 was listed but is gone: listed again once, when it is opened.
        {"a port that has gone", {present, gone}, 2},
    };
    for (const Case& c : cases) {
        HardwareIni ini;
        ini.Com_Path[5] = dir.filePath(QStringLiteral("mapped"));
        int listings = 0;
        // The lister counts its calls, so listings shows exactly how often the port enumerated the
        // system.
        QtSerialPort comm(ini, [&listings, &c] {
            ++listings;
            return c.listed;
        });
        // The main window names nine menu entries, then the scan opens COM1..10.
        for (int n = 1; n <= 9; ++n) {
            comm.Device_Path(n);
        }
        EXPECT_EQ(listings, 1) << c.what;
        EXPECT_EQ(comm.Device_Path(1), c.listed.value(0)) << c.what;
        for (int n = 1; n <= 10; ++n) {
            comm.Set_CommPort(n);
            // Every open fails: the present file is no terminal, and the gone path and the mapped
            // path do not exist. In the third case, the failed open of COM2, whose listed path has
            // gone, is what makes the second listing.
            EXPECT_FALSE(comm.Open()) << c.what << n;
            EXPECT_EQ(comm.Device_Path(n), n == 5 ? ini.Com_Path[5] : c.listed.value(n - 1))
                << c.what << n;
        }
        EXPECT_EQ(listings, c.listings_after_scan) << c.what;
        // Refresh only marks the list stale. The next lookup lists again, and the two lookups
        // share that one listing.
        comm.Refresh_Port_List();
        EXPECT_EQ(listings, c.listings_after_scan) << c.what;  // not before it is needed
        comm.Device_Path(3);
        comm.Device_Path(4);
        EXPECT_EQ(listings, c.listings_after_scan + 1) << c.what;
    }
}

TEST(QtSerialPort, OpenFailureKeepsTheSystemText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HardwareIni ini;
    ini.Com_Path[3] = dir.filePath(QStringLiteral("missing"));
    QtSerialPort comm(ini);
    comm.Set_CommPort(3);
    EXPECT_FALSE(comm.Open());
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.Error_Text(), QStringLiteral("No such file or directory"));
    // Nothing goes anywhere while closed.
    comm.Output(QByteArray("x"));
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_TRUE(comm.Input().isEmpty());
}

TEST(QtSerialPort, ReceivesWhatArrivedWithoutAnEventLoop) {
    PtyFarEnd far;
    ASSERT_TRUE(far.Ok());
    HardwareIni ini;
    ini.Com_Path[1] = far.Path();
    QtSerialPort comm(ini);
    comm.Set_CommPort(1);
    ASSERT_TRUE(comm.Open()) << comm.Error_Text().toStdString();
    // The bytes reach the far end unchanged, where Collect gathers them.
    comm.Output(QByteArray("\x10\x01", 2));
    far.Collect();
    EXPECT_EQ(far.received, QByteArray("\x10\x01", 2));

    // A zero and a 0xFF byte are included. Input must return them as they came and leave the count
    // at zero.
    far.Write(QByteArray("\x00\xFFM", 3));
    // The bytes take a moment to cross; no event loop runs meanwhile.
    EXPECT_TRUE(Until([&] { return comm.InBufferCount() == 3; }));
    EXPECT_EQ(comm.Input(), QByteArray("\x00\xFFM", 3));
    EXPECT_EQ(comm.InBufferCount(), 0);
    comm.Close();
    EXPECT_FALSE(comm.PortOpen());
}

TEST(QtSerialPort, PortThatGoesAwayIsClosedAndKeepsWhatItHad) {
    PtyFarEnd far;
    ASSERT_TRUE(far.Ok());
    HardwareIni ini;
    ini.Com_Path[1] = far.Path();
    QtSerialPort comm(ini);
    comm.Set_CommPort(1);
    ASSERT_TRUE(comm.Open());
    far.Write(QByteArray("ab"));
    ASSERT_TRUE(Until([&] { return comm.InBufferCount() == 2; }));
    // After the hang-up, the InBufferCount calls inside the poll are what let the port notice it.
    // The two bytes read before stay for Input, and the port will not open again.
    far.Hang_Up();
    EXPECT_TRUE(Until([&] {
        comm.InBufferCount();
        return !comm.PortOpen();
    }));
    EXPECT_EQ(comm.Input(), QByteArray("ab"));
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_FALSE(comm.Open());
}

}  // namespace
