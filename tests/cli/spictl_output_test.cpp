// What spictl prints for a script: the failure documents, a result that did
// not reach standard output, the JSON values, and the words when no device
// was found.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/no_device_text.h"
#include "cli/output.h"
#include "spi/port_scan.h"

namespace {

// An Output on temporary files, and what it wrote there.
class Written {
  public:
    // Both streams are temporary files that Output writes through, so Text_Of can read back what
    // reached them.
    Written() : out_(std::tmpfile()), err_(std::tmpfile()) {}
    ~Written() {
        std::fclose(out_);
        std::fclose(err_);
    }
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;

    std::FILE* Out() const { return out_; }
    std::FILE* Err() const { return err_; }
    QByteArray Out_Text() const { return Text_Of(out_); }
    QByteArray Err_Text() const { return Text_Of(err_); }
    QJsonObject Document() const { return QJsonDocument::fromJson(Out_Text()).object(); }

  private:
    // Flushes first so that buffered output is present, then rewinds and reads to the end in
    // 4096-byte chunks. Each call rereads from the start.
    static QByteArray Text_Of(std::FILE* file) {
        std::fflush(file);
        std::rewind(file);
        QByteArray text;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, static_cast<qsizetype>(n));
        }
        return text;
    }

    std::FILE* out_;
    std::FILE* err_;
};

TEST(SpictlOutput, EveryFailureWritesItsDocument) {
    const QJsonObject result{{"devices", QJsonArray()}};
    const struct {
        bool with_result;
        int exit;
        QJsonObject document;
    } cases[] = {
        // A failure before any result: the error document.
        {false, exit_code::No_Device, {{"error", "first\nand more"}, {"exit", 3}}},
        // A failure after the result was known: the result, error and exit added.
        {true,
         exit_code::No_Device,
         {{"devices", QJsonArray()}, {"error", "first\nand more"}, {"exit", 3}}},
        {true,
         exit_code::Write_Unchecked,
         {{"devices", QJsonArray()}, {"error", "first\nand more"}, {"exit", 9}}},
        // Success: the result as it is.
        {true, exit_code::Done, result},
    };
    for (const auto& c : cases) {
        Written written;
        // First argument true: JSON output. Only the first Error text goes into "error"; "second"
        // appears in no document.
        const Output out(true, false, written.Out(), written.Err());
        if (c.with_result) {
            out.Result_Document(result);
        }
        if (c.exit != exit_code::Done) {
            out.Error(QStringLiteral("first\nand more"));
            out.Error(QStringLiteral("second"));
        }
        EXPECT_EQ(out.Finish(c.exit), c.exit);
        EXPECT_EQ(written.Document(), c.document) << written.Out_Text().constData();
        // Each document is written as one line ending in a newline.
        EXPECT_TRUE(written.Out_Text().endsWith("}\n"));
    }
}

TEST(SpictlOutput, AResultThatDoesNotReachStandardOutputFailsTheCommand) {
    // Every write to /dev/full fails with "No space left on device"; the test is skipped where
    // that device does not exist.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full";
    }
    const struct {
        bool json;
        int exit;
        int final_exit;
    } cases[] = {
        {false, exit_code::Done, exit_code::Failed},
        {true, exit_code::Done, exit_code::Failed},
        // A failure keeps its own exit code.
        {true, exit_code::Not_Verified, exit_code::Not_Verified},
    };
    for (const auto& c : cases) {
        Written written;
        const Output out(c.json, false, full, written.Err());
        if (c.json) {
            out.Result_Document(QJsonObject{{"kind", "Speed Control"}});
        } else {
            out.Line(QStringLiteral("COM1\t/dev/ttyUSB0\tSpeed Control"));
        }
        // A text line is lost as soon as it is written, while a JSON result is only lost when
        // Finish writes it.
        EXPECT_EQ(out.Lost(), !c.json);
        // A lost result turns Done into Failed, but a failure keeps its own exit code.
        EXPECT_EQ(out.Finish(c.exit), c.final_exit);
        EXPECT_TRUE(out.Lost());
        EXPECT_TRUE(written.Err_Text().contains(
            "spictl: the result could not be written to standard output: No space left on "
            "device\n"))
            << written.Err_Text().constData();
    }
    std::fclose(full);
}

TEST(SpictlJson, NumbersAsNumbersTextsAsTexts) {
    const struct {
        const char* text;
        QJsonValue value;
    } cases[] = {
        {"31", 31},
        {"768000", 768000},
        {"-2", -2},
        {"0", 0},
        {"0.75", 0.75},
        {"-1.5", -1.5},
        {"", QJsonValue::Null},
        {"CCW", "CCW"},
        {"Half Step", "Half Step"},
        {"&H0F", "&H0F"},
        {"007", "007"},  // leading zeros are kept as written
        {"1e3", "1e3"},
        {"3.1.05", "3.1.05"},
        {" 5", " 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json_Number_Or_Text(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    // Json_Text never turns a number into a number; an empty text becomes null.
    EXPECT_EQ(Json_Text(QStringLiteral("123")), QJsonValue("123"));
    EXPECT_EQ(Json_Text(QString()), QJsonValue(QJsonValue::Null));
}

TEST(SpictlJson, SettingsAreTheSetupFilesKeysWithTheirNumbers) {
    const QByteArray file =
        "[Speed Control]\r\nVer=901.0.14\r\n\r\n[Setup]\r\nVer=3.10\r\nRange=3\r\nVM=768000\r\n"
        "MRC=25\r\nInpMode=0\r\n";
    // The Ver keys do not appear; the other [Setup] keys come out as numbers.
    EXPECT_EQ(Json_Setup_Values(file),
              (QJsonObject{{"Range", 3}, {"VM", 768000}, {"MRC", 25}, {"InpMode", 0}}));
}

TEST(SpictlNoDevice, NamesThePortsTriedAndWhereToGoNext) {
    ScanOutcome scan;
    scan.Tried = QStringList{"LPT1 (/dev/parport0)", "COM1 (/dev/ttyUSB0)"};
    scan.In_Use = QStringList{"COM2 (/dev/pts/7) is in use by spictl (process 12)"};
    scan.Not_Opened = QStringList{"COM3 (/dev/ttyS2) cannot be opened: Device or resource busy"};
    scan.Refused_Path = QStringLiteral("/dev/ttyS2");
    // Each part of the scan becomes its own indented line, and a refused path adds the dialout
    // hint.
    const QStringList lines =
        No_Device_Message(scan, QStringLiteral("/home/ann/SPI_Hardware.Ini")).split('\n');
    const QStringList expected{
        "Could not establish communications with an SPI Device.",
        "    Ports tried, where nothing answered: LPT1 (/dev/parport0), COM1 (/dev/ttyUSB0).",
        "    COM2 (/dev/pts/7) is in use by spictl (process 12).",
        "    COM3 (/dev/ttyS2) cannot be opened: Device or resource busy.",
        "    No access to /dev/ttyS2: join the group dialout.",
        "    Make sure that: Cable is Connected. Power Applied",
        "    Is the device on another port? Name it with --port (COM3, LPT2, /dev/ttyUSB0),",
        "    or map its COM or LPT number in [Ports] of SPI_Hardware.Ini (COM1=/dev/ttyUSB0);",
        "    the one read is /home/ann/SPI_Hardware.Ini."};
    EXPECT_EQ(lines, expected);

    // With nothing tried and no ini path, the message names the default port range and says where
    // no ini file was found.
    const QString none = No_Device_Message(ScanOutcome{}, QString());
    EXPECT_TRUE(none.contains("    No port could be tried: LPT1..LPT4 and COM1..COM10"));
    EXPECT_TRUE(none.endsWith("    there is none in the current folder or in /etc/spi-interface."));
}

}  // namespace
