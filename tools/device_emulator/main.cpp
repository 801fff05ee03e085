// spi-device-emulator: a virtual Speed Control or Motor Interface behind a
// USB/serial bridge on a pseudo-terminal.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cstdio>

#include "boot_codes.h"
#include "emulator_options.h"
#include "ports_file.h"
#include "pty_bridge_server.h"
#include "transaction_log.h"

namespace {

// The self-pipe's ends: [0] is watched by the event loop and [1] is written by the signal handler.
// Both stay -1 until Quit_On_Signals creates them.
int signal_pipe[2] = {-1, -1};

// Runs in signal context, so it only writes one byte and leaves quitting to the event loop. A
// failed write is ignored.
void On_Signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signal_pipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop through a self-pipe.
bool Quit_On_Signals(QCoreApplication& app) {
    // A Unix socket pair serves as the pipe; SOCK_CLOEXEC keeps both ends out of any program this
    // one starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) {
        return false;
    }
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
    // The notifier fires in the event loop when a byte arrives. The lambda drains one byte,
    // ignores its value, and quits.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signal_pipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action {};
    action.sa_handler = On_Signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted, instead of letting them fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

// Every startup failure prints one line to stderr and exits with status 2.
int Fail(const QString& message) {
    std::fprintf(stderr, "spi-device-emulator: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("spi-device-emulator"));

    QCommandLineParser parser;
    Add_Emulator_Options(parser);
    // process ends the program itself after --help or on an unknown option.
    parser.process(app);
    EmulatorOptions options;
    QString error;
    if (!Read_Emulator_Options(parser, options, error)) {
        return Fail(error);
    }

    // Example: --ports-file conf/SPI_Hardware.Ini with no --ini-dir reads the boot-loader codes
    // from the absolute path of conf.
    QString ini_dir = options.Ini_Dir;
    if (ini_dir.isEmpty()) {
        ini_dir = options.Ports_File.isEmpty() ? QDir::currentPath()
                                               : QFileInfo(options.Ports_File).absolutePath();
    }
    const BootCodes codes = Read_Boot_Codes(ini_dir);
    std::unique_ptr<DeviceModel> device =
        Make_Device(options, codes.Unlock_Code, codes.Access_Text, error);
    if (!device) {
        return Fail(error);
    }

    TransactionLog log;
    if (!options.Log_File.isEmpty()) {
        if (!log.Open(options.Log_File)) {
            return Fail(QStringLiteral("cannot write %1").arg(options.Log_File));
        }
        // The transaction observer is installed only with --log; without it, transactions are
        // written nowhere.
        device->Set_Transaction_Observer([&log](const Transaction& t) { log.Write(t); });
    }

    PtyBridgeServer bridge(*device);
    bridge.Set_Paced(options.Paced);
    // Late answers are registered before the pseudo-terminal is opened.
    for (const LateAnswer& late : options.Late_Answers) {
        bridge.Answer_Late_Once(late.Transaction_Number, late.Late_Ms);
    }
    if (!bridge.Open()) {
        return Fail(QStringLiteral("no pseudo-terminal: %1").arg(bridge.Error_Text()));
    }
    // Runs after Open because the ports file needs the slave path.
    if (!options.Ports_File.isEmpty() &&
        !Write_Ports_File(options.Ports_File, bridge.Slave_Path(), error)) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(options.Ports_File, error));
    }
    if (!Quit_On_Signals(app)) {
        return Fail(QStringLiteral("cannot watch for signals"));
    }
    // Flushed at once, so a process reading stdout through a pipe gets the pseudo-terminal path
    // before the event loop starts.
    std::printf("spi-device-emulator: %c %s%s on %s\n", device->Letter(),
                qPrintable(device->Version().Text()),
                device->In_Boot_Loader() ? " (boot loader)" : "", qPrintable(bridge.Slave_Path()));
    std::fflush(stdout);
    return app.exec();
}
