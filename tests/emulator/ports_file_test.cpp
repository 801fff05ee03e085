/*
 * Tests the emulator's file and text helpers. With_Com1 rewrites INI text so that the first
 * [Ports] section maps COM1 to a given path, and Write_Ports_File puts that text on disk. The file
 * also covers the analog script parser and the one-line JSON form of a transaction. The With_Com1
 * cases compare exact bytes, so line endings and untouched lines matter. The file-writing tests
 * inspect the folder afterwards to see that the old file was replaced rather than rewritten and
 * that no extra file remains.
 */
#include "ports_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "emulator_options.h"
#include "locked_folder.h"
#include "spi/hardware_ini.h"
#include "transaction.h"
#include "transaction_log.h"

TEST(EmulatorPortsFile, MapsCom1AndKeepsEverythingElse) {
    struct Case {
        const char* what;
        QByteArray existing;
        QByteArray expected;
    };
    // Section and key names match without regard to case, and spaces around the equals sign are
    // allowed. Only the first COM1 in the first [Ports] section is replaced. A missing key goes
    // after that section's last key, ahead of any blank line. A new line takes the ending of the
    // file's first line, and an empty file gets CRLF. A missing section is appended after one
    // blank line unless the text already ends with one. All other bytes, even ones that are not
    // UTF-8, pass through unchanged.
    const Case cases[] = {
        {"new file", "", "[Ports]\r\nCOM1=/dev/pts/7\r\n"},
        {"replaces COM1", "[Ports]\r\nCOM2=/dev/ttyS1\r\ncom1 = /dev/ttyUSB0\r\n",
         "[Ports]\r\nCOM2=/dev/ttyS1\r\nCOM1=/dev/pts/7\r\n"},
        {"adds COM1 to the section", "[Upgrade]\nUnlockCode=1234567\n[Ports]\nLPT1=/dev/parport0\n",
         "[Upgrade]\nUnlockCode=1234567\n[Ports]\nLPT1=/dev/parport0\nCOM1=/dev/pts/7\n"},
        {"COM1 of another section stays", "[Other]\nCOM1=x\n",
         "[Other]\nCOM1=x\n\n[Ports]\nCOM1=/dev/pts/7\n"},
        {"last line without its end", "[ports]\nLPT1=/dev/parport0",
         "[ports]\nLPT1=/dev/parport0\nCOM1=/dev/pts/7\n"},
        {"line ends of its own kept, new line ends as the first", "[Ports]\r\nLPT1=a\nCOM2=b\r\n",
         "[Ports]\r\nLPT1=a\nCOM2=b\r\nCOM1=/dev/pts/7\r\n"},
        {"COM10 is not COM1", "[Ports]\nCOM10=x\n", "[Ports]\nCOM10=x\nCOM1=/dev/pts/7\n"},
        {"after the last key, before the blank line and the next section",
         "[Ports]\r\nLPT1=a\r\n\r\n[Upgrade]\r\nUnlockCode=1234567\r\n",
         "[Ports]\r\nLPT1=a\r\nCOM1=/dev/pts/7\r\n\r\n[Upgrade]\r\nUnlockCode=1234567\r\n"},
        {"section without keys", "[Ports]\n[Other]\nx=1\n",
         "[Ports]\nCOM1=/dev/pts/7\n[Other]\nx=1\n"},
        {"only the first COM1 of the first section", "[Ports]\nCOM1=a\nCOM1=b\n[PORTS]\nCOM1=c\n",
         "[Ports]\nCOM1=/dev/pts/7\nCOM1=b\n[PORTS]\nCOM1=c\n"},
        {"bytes that are not UTF-8, a replaced line without its end",
         "[Other]\nName=\xE9t\xE9\r\n[Ports]\r\nCOM1=old",
         "[Other]\nName=\xE9t\xE9\r\n[Ports]\r\nCOM1=/dev/pts/7"},
        {"no second blank line before a new section", "[Other]\nA=1\n\n",
         "[Other]\nA=1\n\n[Ports]\nCOM1=/dev/pts/7\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(With_Com1(c.existing, QStringLiteral("/dev/pts/7")), c.expected) << c.what;
    }
}

namespace {

// The names of the files in the folder, hidden ones too, in byte order.
std::string Files_In(const QTemporaryDir& dir) {
    // Hidden files are listed too, so a leftover dot-named temporary file would show up; sorting
    // by name keeps the joined string stable.
    return QDir(dir.path())
        .entryList(QDir::Files | QDir::Hidden, QDir::Name)
        .join(u' ')
        .toStdString();
}

}  // namespace

// The new text replaces the file whole: a hard link to the old file keeps the
// old text, nothing else is left in the folder, the file keeps its
// permissions, and the program reads COM1 from it.
TEST(EmulatorPortsFile, WritesTheFileThroughATemporaryFile) {
    const QByteArray old_text = "[Upgrade]\r\nAccessText=ABCDEFG\r\n[Ports]\r\nCOM1=/dev/old\r\n";
    // The test runs once over an existing file and once where none exists; in the second run the
    // result must equal With_Com1 applied to empty text.
    for (const bool exists : {true, false}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SPI_Hardware.Ini"));
        const QString link = dir.filePath(QStringLiteral("old.lnk"));
        if (exists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old_text);
            file.close();
            // The mode is set to 0640 so the test can check that the rewrite keeps it rather than
            // taking the process default.
            ASSERT_EQ(::chmod(qPrintable(path), 0640), 0);
            // The hard link shares the old file's data. It keeps the old text only if the new text
            // went into a new file renamed over the path; rewriting in place would change what the
            // link shows.
            ASSERT_EQ(::link(qPrintable(path), qPrintable(link)), 0);
        }
        QString error;
        ASSERT_TRUE(Write_Ports_File(path, QStringLiteral("/dev/pts/7"), error))
            << error.toStdString();

        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(),
                  With_Com1(exists ? old_text : QByteArray(), QStringLiteral("/dev/pts/7")));
        // Load_Hardware_Ini reads the folder the way the program does, and Com_Path[1] holds COM1.
        EXPECT_EQ(Load_Hardware_Ini(dir.path()).Com_Path[1], QStringLiteral("/dev/pts/7"));
        std::string expected_files = "SPI_Hardware.Ini";
        if (exists) {
            QFile kept(link);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), old_text);
            struct stat info {};
            ASSERT_EQ(::stat(qPrintable(path), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0640u);
            expected_files += " old.lnk";
        }
        // Finding exactly these names shows that no temporary file was left behind.
        EXPECT_EQ(Files_In(dir), expected_files);
    }
}

TEST(EmulatorPortsFile, AFolderThatCannotBeWrittenLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SPI_Hardware.Ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Ports]\nCOM1=/dev/old\n");
    }
    QString error;
    {
        LockedFolder locked(dir.path());
        // Failure can only be produced while LockedFolder holds the folder read-only. Where
        // locking is not possible the test is skipped rather than passed.
        if (!locked.Locked()) {
            GTEST_SKIP() << "the folder cannot be locked here";
        }
        EXPECT_FALSE(Write_Ports_File(path, QStringLiteral("/dev/pts/7"), error));
    }
    // The failed write must give a reason and leave both the old file's bytes and the folder
    // listing as they were.
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Ports]\nCOM1=/dev/old\n");
    EXPECT_EQ(Files_In(dir), "SPI_Hardware.Ini");
}

TEST(EmulatorOptions, AnalogScriptText) {
    // Samples are separated by commas with optional spaces. An x or X before a number marks that
    // sample as not valid while keeping its value, so x300 keeps 300.
    const auto samples = Parse_Analog_Script(QStringLiteral("20, 1000,x300,X5"));
    ASSERT_TRUE(samples.has_value());
    ASSERT_EQ(samples->size(), 4u);
    EXPECT_EQ((*samples)[1].Value, 1000);
    EXPECT_TRUE((*samples)[1].Valid);
    EXPECT_EQ((*samples)[2].Value, 300);
    EXPECT_FALSE((*samples)[2].Valid);
    EXPECT_FALSE((*samples)[3].Valid);
    // 1024, a negative number, trailing letters and an x with no number are all refused.
    for (const char* bad : {"1024", "-1", "12a", "x"}) {
        EXPECT_FALSE(Parse_Analog_Script(QString::fromLatin1(bad))) << bad;
    }
}

TEST(EmulatorTransactionLog, OneJsonLineWithoutTheBootLoaderCodes) {
    Transaction t;
    t.Request = QByteArray::fromHex("9a0408070102000300dd00");
    t.Reply = QByteArray::fromHex("0055ffffffffffffffffff");
    t.Meaning = QStringLiteral("upgrade request: accepted");
    t.Verdict = Transaction::Checksum::Good;
    t.Carries_Secret = true;
    // Transaction_Json yields a single line. When Carries_Secret is set, the request is written as
    // "redacted" and none of its bytes appear, while the checksum verdict and the given sequence
    // number n still do.
    const QByteArray line = Transaction_Json(t, 7);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.contains(R"("request":"redacted")"));
    EXPECT_FALSE(line.contains("04 08 07"));
    EXPECT_TRUE(line.contains(R"("checksum":"good")"));
    EXPECT_TRUE(line.contains(R"("n":7)"));

    t.Carries_Secret = false;
    // Without the flag, the request appears as lowercase hex bytes separated by spaces.
    EXPECT_TRUE(Transaction_Json(t, 8).contains(R"("request":"9a 04 08 07)"));
}
