// One firmware upgrade at wire speed, timed against its line-rate limit.
//   upgrade_bench --write-file FILE    writes a 32 KiB firmware (16-byte records)
//   upgrade_bench DIR FILE [LETTER]    upgrades the device on COM1 of DIR's
//                                      SPI_Hardware.Ini (from its boot loader,
//                                      or unlocked from the firmware LETTER)
// Prints the time of Run_Upgrade, the line-rate limit of the same upgrade
// (every frame and answer read on the wire at 19200 baud, 10 bits a
// character, a transaction of n data bytes moving n + 6 characters each way,
// plus the 7 ms waits and the 10 s erase) and their ratio limit / measured.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "core/link_state.h"
#include "spi/delay_timer.h"
#include "spi/hardware_ini.h"
#include "spi/qt_serial_port.h"
#include "spi/spi_link.h"
#include "spi/system_clock.h"
#include "spi/virtual_port_io.h"
#include "upgrade/boot_loader_link.h"
#include "upgrade/hex_record.h"
#include "upgrade/run_upgrade.h"
#include "upgrade/upgrade_file.h"
#include "upgrade/upgrade_progress.h"

namespace {

QByteArray Line(int type, int address, const QByteArray& data) {
    QByteArray record =
        QByteArray(":") +
        QByteArray::number(static_cast<int>(data.size()), 16).rightJustified(2, '0') +
        QByteArray::number(address, 16).rightJustified(4, '0') +
        QByteArray::number(type, 16).rightJustified(2, '0') + data.toHex() + "00";
    return Fix_Record_Checksum(record.toUpper());
}

bool Write_Firmware(const QString& path) {
    QByteArray text = Line(2, 0, QByteArray::fromHex("0000")) + "\r\n";
    for (int address = 0x4000; address < 0x4000 + 32 * 1024; address += 16) {
        QByteArray data;
        for (int k = 0; k < 16; ++k) {
            data.append(static_cast<char>((address * 7 + k) & 0xFF));
        }
        text += Line(0, address, data) + "\r\n";
    }
    text += Line(2, 0, QByteArray::fromHex("1000")) + "\r\n";
    text += Line(0, 0xFFF0, QByteArray::fromHex("3206")) + "\r\n";
    text += ":00000001FF\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Milliseconds on the wire of one transaction of n data bytes.
double Wire_Ms(int n) {
    return 2.0 * (n + 6) * 10 * 1000 / 19200;
}

// The line-rate limit of Run_Upgrade for this file, in milliseconds.
double Limit_Ms(const UpgradeFile& file) {
    auto record = [](qsizetype length) {
        const int n = static_cast<int>(length) + 4;
        return 2 * Wire_Ms(n) + 2 * BootLoaderLink::Frame_Wait;
    };
    double ms = 2 * Wire_Ms(7) + BootLoaderLink::Erase_Wait + BootLoaderLink::Frame_Wait;
    ms += record(15) + record(41) + record(15);
    bool upper = false;
    for (const QByteArray& line : file.Lines) {
        if (line.startsWith(':') && Select_For_Send(line, upper).Send) {
            ms += record(line.size());
        }
    }
    return ms;
}

class QuietProgress : public UpgradeProgress {
  public:
    void Show_Progress(double, const QString& label) override { last = label; }
    void Show_Message(UpgradeMessage, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool Is_Aborted() override { return false; }
    QString last;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--write-file")) {
        return Write_Firmware(args[2]) ? 0 : 1;
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: upgrade_bench DIR FILE [LETTER] | --write-file FILE\n");
        return 2;
    }
    const HardwareIni hardware = Load_Hardware_Ini(args[1]);
    const UpgradeFile file = Scan_Upgrade_File(args[2]);
    if (!file.Usable()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.Message()));
        return 1;
    }
    LinkState state;
    state.Port_Index = 5;
    state.Is_NT = true;
    VirtualPortIo port_io;
    QtSerialPort comm(hardware);
    comm.Set_CommPort(1);
    SystemClock clock;
    DelayTimer delay(state);
    SpiLink link(state, port_io, comm, delay, clock);
    BootLoaderLink boot(link, hardware);

    const QChar letter = args.size() > 3 && !args[3].isEmpty() ? args[3][0] : QChar();
    if (!boot.Boot_Connect(letter)) {
        std::fprintf(stderr, "COMM not Established\n");
        return 1;
    }
    const std::optional<BootDeviceInfo> info = boot.Boot_Query();
    if (!info) {
        std::fprintf(stderr, "COMM not Established\n");
        return 1;
    }
    QuietProgress progress;
    QElapsedTimer timer;
    timer.start();
    const UpgradeResult result =
        Run_Upgrade(boot, {args[2], info->Serial_Number, info->Type_Number, false}, progress);
    const double measured = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double limit = Limit_Ms(file);
    std::printf(
        "%s: %lld data bytes, Run_Upgrade %.0f ms, line-rate limit %.0f ms, "
        "limit / measured %.3f\n",
        qPrintable(progress.last), static_cast<long long>(file.Upgrade_Total), measured, limit,
        limit / measured);
    return result == UpgradeResult::Done ? 0 : 1;
}
