// A command on several devices: what each device's spictl wrote becomes its
// line, its document and its share of the exit code.
#include "cli/batch_summary.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "cli/batch_progress.h"
#include "cli/batch_run.h"
#include "cli/exit_codes.h"

namespace {

// Fills the device from its spictl output and exit through Take_Result, then fixes the time at
// 65,400 ms, which the table shows as 1:05 and the documents as 65.4 seconds.
BatchDevice Ended(const char* port, int exit, const QByteArray& output, bool crashed = false,
                  bool upgrade = false) {
    BatchDevice device;
    device.Port = QString::fromLatin1(port);
    Take_Result(device, output, exit, crashed, upgrade);
    device.Milliseconds = 65'400;
    device.Ended = true;
    return device;
}

// The device is never ended and never given a result, so it has no time: the table shows "-" and
// its document has no seconds.
BatchDevice Skipped(const char* port) {
    BatchDevice device;
    device.Port = QString::fromLatin1(port);
    device.Device = QStringLiteral("Motor Interface");
    device.Skipped = QStringLiteral("not a Speed Control");
    return device;
}

}  // namespace

TEST(BatchSummary, TheWorstExitIsTheHighestOfTheDevicesTaken) {
    struct Case {
        std::vector<int> exits;
        int worst;
    };
    // The worst exit is the highest one, not the last; with no ended device it is 0.
    const Case cases[] = {
        {{0, 0}, 0}, {{0, 3}, 3}, {{8, 3, 0}, 8}, {{5, 7}, 7}, {{3, 8, 7}, 8}, {{}, 0},
    };
    for (const Case& c : cases) {
        std::vector<BatchDevice> devices;
        for (const int exit : c.exits) {
            devices.push_back(Ended("COM1", exit, "{}"));
        }
        // A device left out never counts.
        devices.push_back(Skipped("COM9"));
        // An exit set on a skipped device is ignored, so each expected worst comes only from the
        // ended devices.
        devices.back().Exit = exit_code::Left_In_Boot_Loader;
        EXPECT_EQ(Worst_Exit(devices), c.worst);
    }
}

TEST(BatchSummary, WhatEachDevicesSpictlWroteOnStandardError) {
    BatchDevice device;
    const char* lines[] = {
        "Speed Control on COM2 /dev/pts/4 (boot loader)",
        "installed version: 3.1.05",
        "42% Upgrading...",
        "spictl: Failed: a record was refused or not answered",
        "spictl: the Speed Control has no working firmware and waits in its boot loader; the "
        "upgrade can be repeated:",
        "  spictl upgrade a.nrv --port COM2 --yes --json",
        "99% Upgrading...",
        "Motor Interface on COM3",
    };
    for (const char* line : lines) {
        Take_Error_Line(device, QString::fromLatin1(line));
    }
    EXPECT_EQ(device.Device, "Speed Control");  // the first device named stays
    // Percent comes from the last line that starts with a percentage, so 99 here, not the first
    // 42.
    EXPECT_EQ(device.Percent, 99);
    // The errors are the two lines starting with "spictl:" and the indented command that continues
    // the second one; progress and device lines are not errors.
    ASSERT_EQ(device.Errors.size(), 3);
    EXPECT_EQ(device.Errors[2], "  spictl upgrade a.nrv --port COM2 --yes --json");
    // The last line that is not an error becomes Progress, even a device line that no longer
    // changes Device.
    EXPECT_EQ(device.Progress, "Motor Interface on COM3");

    // A message of several lines goes on to its end.
    BatchDevice writing;
    for (const char* line :
         {"spictl: The settings the device holds could not be kept before the "
          "write:",
          "history/SpeedControl_KVL_20261217-220101.osc", "Disk full", "Nothing was written."}) {
        Take_Error_Line(writing, QString::fromLatin1(line));
    }
    // The path, "Disk full" and "Nothing was written." carry no "spictl:" prefix but still count,
    // which makes four errors.
    EXPECT_EQ(writing.Errors.size(), 4);
}

TEST(BatchSummary, TableAndDocuments) {
    std::vector<BatchDevice> devices = {
        Ended("COM1", 0,
              R"j({"kind": "Speed Control", "version": "3.1.05", "fault": {"code": 2,
                  "short": "OVT", "text": "over temperature"}})j"),
        Ended("/dev/ttyUSB1", 3, R"j({"error": "no device answered on COM1", "exit": 3})j"),
        Ended("COM3", 0, "", true),
        Skipped("COM4"),
    };
    // Gives a header and then one line per device, skipped devices included.
    const QStringList table = Summary_Table(QStringLiteral("status"), devices);
    ASSERT_EQ(table.size(), 5);
    // Each column is padded to its longest entry plus two spaces: /dev/ttyUSB1 is 12 characters,
    // giving 14, and Motor Interface is 15, giving 17.
    EXPECT_EQ(table[0], "PORT          DEVICE           TIME  RESULT");
    // A status result names the version and the fault's code and short name; the fault text is
    // left out.
    EXPECT_EQ(table[1], "COM1          Speed Control    1:05  version 3.1.05, fault 2 OVT");
    // With no kind in the output, the device column shows "-" and the error text follows the exit.
    EXPECT_EQ(table[2], "/dev/ttyUSB1  -                1:05  exit 3: no device answered on COM1");
    // A crash with empty output reports exit 1 and a fixed text, whatever exit it was given.
    EXPECT_EQ(table[3], "COM3          -                1:05  exit 1: ended before its result");
    // A skipped device shows no time and gives its reason in place of a result.
    EXPECT_EQ(table[4], "COM4          Motor Interface  -     skipped: not a Speed Control");

    const QJsonArray documents = Summary_Documents(devices);
    ASSERT_EQ(documents.size(), 4);
    EXPECT_EQ(documents[0]["port"].toString(), "COM1");
    EXPECT_EQ(documents[0]["exit"].toInt(), 0);
    // 65,400 ms becomes 65.4 seconds.
    EXPECT_EQ(documents[0]["seconds"].toDouble(), 65.4);
    EXPECT_EQ(documents[1]["port"].toString(), "/dev/ttyUSB1");
    EXPECT_EQ(documents[1]["exit"].toInt(), 3);
    EXPECT_EQ(documents[2]["exit"].toInt(), exit_code::Failed);
    EXPECT_EQ(documents[3]["skipped"].toString(), "not a Speed Control");
    // Only ended devices get a seconds field.
    EXPECT_FALSE(documents[3].toObject().contains("seconds"));
}

TEST(BatchSummary, UpgradeResults) {
    struct Case {
        QByteArray output;
        int exit;
        bool crashed;
        const char* result;
    };
    // An upgrade result reads as installed version, arrow, upgrade version and the result word. An
    // empty installed version shows as unknown, and left_in_boot_loader adds that the device waits
    // there. An output without versions gives the exit and the error. A crash reports exit 7, not
    // the 1 a crashed status gets.
    const Case cases[] = {
        {R"j({"installed_version": "3.0.00", "upgrade_version": "3.2.06", "result": "Done"})j", 0,
         false, "3.0.00 -> 3.2.06 Done"},
        {R"j({"installed_version": "", "upgrade_version": "3.2.06", "result": "Aborted",
             "left_in_boot_loader": true, "error": "ABORTED UPGRADE", "exit": 8})j",
         8, false, "unknown -> 3.2.06 Aborted: waits in its boot loader"},
        {R"j({"error": "the boot loader did not answer (COMM not Established)", "exit": 7})j", 7,
         false, "exit 7: the boot loader did not answer (COMM not Established)"},
        // Ended by Ctrl+C before its upgrade was under way.
        {"", 0, true, "exit 7: ended before its result"},
    };
    for (const Case& c : cases) {
        // Passing true for upgrade makes Take_Result read the output as an upgrade's.
        const BatchDevice device = Ended("COM1", c.exit, c.output, c.crashed, true);
        EXPECT_EQ(Result_Text(QStringLiteral("upgrade"), device), QString::fromLatin1(c.result))
            << c.output.constData();
    }
}

TEST(BatchProgressLine, BarWhileUnderWayWhereItStoppedAfter) {
    BatchDevice device;
    device.Port = QStringLiteral("COM2");
    device.Device = QStringLiteral("Speed Control");
    device.Running = true;
    device.Percent = 42.5;
    device.Progress = QStringLiteral("Upgrading...");
    // At 42.5 percent the 20-place bar fills 8 places, and the number is shown as 42.
    EXPECT_EQ(BatchProgress::Line_Of(device, 80),
              "COM2     Speed Control    [########............]  42% Upgrading...");
    device.Running = false;
    device.Ended = true;
    device.Exit = 8;
    device.Progress = QStringLiteral("Aborted");
    device.Milliseconds = 12'000;
    // After the end, the bar gives way to the exit, the time from Milliseconds (12,000 shown as
    // 0:12) and the percent where it stopped.
    EXPECT_EQ(BatchProgress::Line_Of(device, 80),
              "COM2     Speed Control    exit 8 0:12 at 42% Aborted");
    // A line is cut to one character less than the width, here 19 of 20.
    EXPECT_EQ(BatchProgress::Line_Of(device, 20).size(), 19);  // never wraps
}
