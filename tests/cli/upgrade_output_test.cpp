// What spictl upgrade shows beside the upgrade itself: the command that
// repeats it, and the progress bar of a run that stopped.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>

#include "cli/cli_args.h"
#include "cli/output.h"
#include "cli/repeat_command.h"
#include "cli/terminal_progress.h"
#include "upgrade/upgrade_progress.h"

namespace {

CliArgs Parsed(const QStringList& arguments) {
    CliArgs args;
    QString error;
    EXPECT_TRUE(Parse_Cli_Args(arguments, args, error)) << error.toStdString();
    return args;
}

// The words a POSIX shell makes of the command line, the program's name
// dropped.
QStringList Shell_Words(const QString& command) {
    QProcess words;
    words.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("set -- ") + command +
                                           QStringLiteral("; shift; printf '%s\\0' \"$@\"")});
    EXPECT_TRUE(words.waitForFinished(5000));
    QStringList list = QString::fromUtf8(words.readAllStandardOutput()).split(QChar(u'\0'));
    list.removeLast();
    return list;
}

TEST(SpictlRepeatCommand, TheSameArgumentsWithPortSerialAndTypeAdded) {
    struct Case {
        QStringList given;
        QString port, serial, type;
        const char* command;
    };
    const Case cases[] = {
        {{"upgrade", "../good.nrv", "--yes"},
         "COM1",
         "1234",
         "A1",
         "spictl upgrade ../good.nrv --port COM1 --serial 1234 --type A1 --yes"},
        // Given options stand as given; what the device never had is left out.
        {{"-f", "upgrade", "fw.hex", "--port", "/dev/ttyUSB0", "--type", "B7", "--json", "-q"},
         "COM1",
         "",
         "A1",
         "spictl -f upgrade fw.hex --port /dev/ttyUSB0 --type B7 --json --quiet"},
        // A port that --port cannot name is not added.
        {{"upgrade", "QRB 3.2.nrv", "--serial", "it's 7"},
         "",
         "9",
         "A1",
         "spictl upgrade 'QRB 3.2.nrv' --serial 'it'\\''s 7' --type A1"},
    };
    for (const Case& c : cases) {
        const CliArgs args = Parsed(c.given);
        const QString command = Repeat_Upgrade_Command(args, c.port, c.serial, c.type);
        EXPECT_EQ(command, QString::fromUtf8(c.command));
        // A shell hands spictl the arguments again: the same command, with
        // the port, serial and type number filled in.
        const CliArgs again = Parsed(Shell_Words(command));
        EXPECT_EQ(again.Command, args.Command);
        EXPECT_EQ(again.File, args.File);
        EXPECT_EQ(again.Port, args.Port.isEmpty() ? c.port : args.Port);
        EXPECT_EQ(again.Serial, args.Serial.isEmpty() ? c.serial : args.Serial);
        EXPECT_EQ(again.Type, args.Type.isEmpty() ? c.type : args.Type);
        EXPECT_EQ(again.Yes, args.Yes);
        EXPECT_EQ(again.Json, args.Json);
        EXPECT_EQ(again.Quiet, args.Quiet);
        EXPECT_EQ(again.Switches, args.Switches);
    }
}

// The terminal's bar of a run that failed or was aborted stays at the
// percentage reached, though the upgrade sets its progress to 100 at the
// end; a run that is done ends full.
TEST(SpictlTerminalProgress, AStoppedRunEndsWhereItStopped) {
    struct Case {
        const char* what;
        bool terminal;
        std::vector<std::pair<double, QString>> shown;
        const char* last;  // the last bar or line drawn
    };
    const Case cases[] = {
        {"failed",
         true,
         {{0, "Upgrading..."},
          {20, "Upgrading..."},
          {42.5, "Upgrading..."},
          {42.5, "Failed"},
          {100, "Failed"}},
         "[############..................]  42%            Failed"},
        {"failed, factory labels",
         true,
         {{0, "Upgrading..."},
          {61, "Upgrading... 61%"},
          {61, "Upgrading... 61% - Failed"},
          {100, "Upgrading... 61% - Failed"}},
         "[##################............]  61%            Upgrading... 61% - Failed"},
        {"aborted during the erase",
         true,
         {{0, "Upgrading..."}, {0, "Aborted"}, {100, "Aborted"}},
         "[..............................]   0%            Aborted"},
        {"done",
         true,
         {{0, "Upgrading..."}, {80, "Upgrading..."}, {80, "Done"}, {100, "Done"}},
         "[##############################] 100%            Done"},
        {"aborted, lines for a log",
         false,
         {{0, "Upgrading..."}, {33, "Upgrading..."}, {33, "Aborted"}, {100, "Aborted"}},
         "33% Aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        const Output out(false, false);
        {
            TerminalProgress progress(out, c.terminal, stream);
            for (const auto& [percent, label] : c.shown) {
                progress.Show_Progress(percent, label);
            }
        }
        std::rewind(stream);
        QByteArray written;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
            written.append(buffer, static_cast<qsizetype>(n));
        }
        std::fclose(stream);
        // Each bar is drawn over the last from a carriage return.
        const QList<QByteArray> drawn = written.trimmed().split(c.terminal ? '\r' : '\n');
        EXPECT_EQ(QString::fromUtf8(drawn.back()).trimmed(), QString::fromUtf8(c.last))
            << written.constData();
        EXPECT_FALSE(written.contains("100% Failed") || written.contains("100% Aborted") ||
                     written.contains("100%            Aborted") ||
                     written.contains("100%            Failed"))
            << written.constData();
    }
}

}  // namespace
