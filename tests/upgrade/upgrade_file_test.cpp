// The scan of an upgrade file: its data total, its version, and the check
// that refuses a file with any bad line before anything of it is used.
#include "upgrade/upgrade_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "hex_lines.h"

namespace {

// A segment record the tests treat as the upper segment; Lower selects segment 0, and End closes
// the file.
const QByteArray Upper = ":020000021000EC";
const QByteArray Lower = ":020000020000FC";
const QByteArray End = ":00000001FF";

}  // namespace

// The data at 0x3000 lies below 0x4000 yet still counts toward the total, so 16 + 16 gives 32.
TEST(UpgradeFile, CountsEveryDataByteAndSendsFrom0x4000) {
    // 16 bytes at 0x4000 and 16 at 0x3000 of segment 0: both in the total.
    const UpgradeFile file =
        Scan_Upgrade_Text(Join({Lower, Data_Line(0x4000, 16), Data_Line(0x3000, 16), End}));
    // ASSERT rather than EXPECT stops the test here, so Lines[1] below is never read from a
    // refused file, and the Fault text is printed.
    ASSERT_TRUE(file.Usable()) << file.Fault.toStdString();
    EXPECT_EQ(file.Upgrade_Total, 32);
    // Without an upper segment record no version is read.
    EXPECT_EQ(file.Version_Text, "");
    // Lines keeps every line, the segment and end records included, not only the data.
    EXPECT_EQ(file.Lines.size(), 4u);
    EXPECT_EQ(file.Lines[1], Data_Line(0x4000, 16));  // line ends removed
}

TEST(UpgradeFile, VersionFromTheUpperSegmentOnly) {
    // Version bytes 0x31 0x05 read as digits 3, 1 and 05, giving "3.1.05"; in the last case the
    // letters A and B each read as 0, so 0x3A 0x1B gives "3.0.10".
    const QByteArray version = Hex_Line(0, 0xFFF0, QByteArray::fromHex("3105"));
    const struct {
        const char* what;
        std::vector<QByteArray> lines;
        const char* version;
    } cases[] = {
        {"0xFFF0 of the upper segment", {Upper, version, End}, "3.1.05"},
        {"0xFFF0 of segment 0", {Lower, version, End}, ""},
        {"0xFFF0 before any segment record", {version, End}, ""},
        {"a letter reads as 0",
         {Upper, Hex_Line(0, 0xFFF0, QByteArray::fromHex("3A1B")), End},
         "3.0.10"},
    };
    // A file without a version is still usable; only Version_Text stays empty.
    for (const auto& c : cases) {
        const UpgradeFile file = Scan_Upgrade_Text(Join(c.lines));
        EXPECT_TRUE(file.Usable()) << c.what;
        EXPECT_EQ(file.Version_Text, QLatin1String(c.version)) << c.what;
    }
}

TEST(UpgradeFile, AFileWithoutRecordsHoldsNoData) {
    // The four texts are empty, lines with no colon, only a segment and an end record, and blank
    // lines; none holds a data record.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("hello\r\nworld\r\n"), Join({Upper, End}), Join({"", "  "})}) {
        const UpgradeFile file = Scan_Upgrade_Text(text);
        EXPECT_EQ(file.Status, UpgradeFileStatus::No_Data) << text.constData();
        EXPECT_FALSE(file.Usable());
        // A file with no data reports neither a version nor a total.
        EXPECT_TRUE(file.Version_Text.isEmpty());
        EXPECT_EQ(file.Upgrade_Total, 0);
    }
}

// EF BB BF is the UTF-8 byte order mark; it must not stay glued to the first record.
TEST(UpgradeFile, AByteOrderMarkIsDropped) {
    const UpgradeFile file =
        Scan_Upgrade_Text("\xEF\xBB\xBF" + Join({Data_Line(0x4000, 16), ":00000001FF"}));
    EXPECT_TRUE(file.Usable());
    // The first kept line is the record itself, with the mark removed.
    EXPECT_EQ(file.Lines[0], Data_Line(0x4000, 16));
}

// Lines without a colon, such as a comment or an empty line, are kept in Lines but refuse nothing.
TEST(UpgradeFile, LineEndsAndLinesWithoutColon) {
    const QByteArray lines[] = {"; comment", Data_Line(0x4000, 16), "", End};
    for (const char* ending : {"\n", "\r\n", "\r"}) {
        QByteArray text;
        for (const QByteArray& line : lines) {
            text += line + ending;
        }
        // The final line is left without an ending, so the last record must still be read.
        text.chop(static_cast<qsizetype>(qstrlen(ending)));  // last line without its end
        const UpgradeFile file = Scan_Upgrade_Text(text);
        EXPECT_TRUE(file.Usable()) << file.Fault.toStdString();
        // ASSERT keeps Lines[3] in range.
        ASSERT_EQ(file.Lines.size(), 4u);
        EXPECT_EQ(file.Lines[3], End);
    }
}

// Every bad line refuses the whole file, naming the first bad line: always a
// line the file has.
TEST(UpgradeFile, CorruptFilesAreRefusedWithTheFirstBadLine) {
    // Each corrupt case gives its lines, the 1-based number of the first bad line and a piece of
    // the expected fault text.
    for (const CorruptFile& c : Corrupt_Files()) {
        const UpgradeFile file = Scan_Upgrade_Text(Join(c.lines));
        EXPECT_EQ(file.Status, UpgradeFileStatus::Bad_Line) << c.what;
        EXPECT_EQ(file.Fault_Line, c.line) << c.what;
        EXPECT_GE(file.Fault_Line, 1) << c.what;
        EXPECT_LE(file.Fault_Line, static_cast<int>(file.Lines.size())) << c.what;
        EXPECT_TRUE(file.Fault.contains(QLatin1String(c.fault)))
            << c.what << ": " << file.Fault.toStdString();
        EXPECT_TRUE(file.Message().startsWith(
            QStringLiteral("Upgrade File refused, line %1: ").arg(c.line)))
            << c.what;
        // A refused file reports no total and no version, so nothing of it can be used.
        EXPECT_EQ(file.Upgrade_Total, 0) << c.what;
        EXPECT_TRUE(file.Version_Text.isEmpty()) << c.what;
    }
}

TEST(UpgradeFile, FromDisk) {
    QTemporaryDir dir;
    const QString good = Write_File(dir.path(), "QRB.nrv", Join(Firmware_Lines(4)));
    const UpgradeFile file = Scan_Upgrade_File(good);
    EXPECT_TRUE(file.Usable());
    EXPECT_EQ(file.Path, good);
    // Each data record that Firmware_Lines adds raises the total by 16; with 4 records the total
    // is 16 + 64 + 2 = 82.
    EXPECT_EQ(file.Upgrade_Total, 16 + 4 * 16 + 2);
    EXPECT_EQ(file.Version_Text, "3.2.06");

    // An empty name is No_Name, and its Message is empty, so nothing is shown.
    EXPECT_EQ(Scan_Upgrade_File(QString()).Status, UpgradeFileStatus::No_Name);
    EXPECT_TRUE(Scan_Upgrade_File(QString()).Message().isEmpty());
    const UpgradeFile missing = Scan_Upgrade_File(dir.filePath("absent.nrv"));
    EXPECT_EQ(missing.Status, UpgradeFileStatus::Missing);
    // The Missing message is compared exactly, its line ends and closing quote included.
    EXPECT_EQ(missing.Message(),
              "\r\n         Could not find Upgrade File\r\n        Press CANCEL to EXIT Program\"");
    EXPECT_EQ(Scan_Upgrade_File(dir.path()).Status, UpgradeFileStatus::Unreadable);
    // A file one byte over Largest_Upgrade_File is Unreadable, even though every byte is a colon.
    const QString huge =
        Write_File(dir.path(), "huge.nrv", QByteArray(Largest_Upgrade_File + 1, ':'));
    EXPECT_EQ(Scan_Upgrade_File(huge).Status, UpgradeFileStatus::Unreadable);
}

// The words for a terminal: what is wrong, never the wizard's buttons.
TEST(UpgradeFile, ReasonsInPlainWords) {
    QTemporaryDir dir;
    std::vector<QByteArray> bad = Firmware_Lines(4);
    bad[4].chop(1);
    const struct {
        const char* what;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing", dir.filePath("absent.nrv"), "no such file"},
        {"a folder", dir.path(),
         "cannot be read (not a file, no permission, or larger than 4 MiB)"},
        {"no data", Write_File(dir.path(), "empty.nrv", Join({End})), "holds no data record"},
        {"a bad line", Write_File(dir.path(), "bad.nrv", Join(bad)), "line 5: "},
        {"a good file", Write_File(dir.path(), "good.nrv", Join(Firmware_Lines(4))), ""},
        {"no file", QString(), ""},
    };
    for (const auto& c : cases) {
        const QString reason = Scan_Upgrade_File(c.path).Reason();
        // An empty expected reason covers the good file and the missing name.
        if (*c.reason == '\0') {
            EXPECT_TRUE(reason.isEmpty()) << c.what << ": " << reason.toStdString();
        } else {
            EXPECT_TRUE(reason.startsWith(QLatin1String(c.reason)))
                << c.what << ": " << reason.toStdString();
        }
        // Unlike Message, Reason has no button words and no line breaks, so it fits on one
        // terminal line.
        EXPECT_FALSE(reason.contains("CANCEL", Qt::CaseInsensitive)) << c.what;
        EXPECT_FALSE(reason.contains('\r') || reason.contains('\n')) << c.what;
    }
}
