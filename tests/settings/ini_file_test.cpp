/*
 * Pins down the profile-file functions byte for byte. INI_Get_String, INI_Get_Int and INI_Get_Long
 * read a key by file path, INI_Put_String and INI_Delete_Section rewrite the file, and
 * INI_Write_Lines replaces it whole. Each test writes known bytes into a ScratchDir, calls the
 * functions, and compares the exact bytes or values that come back. The bad-input tests check two
 * things: reads fall back to the caller's default, and a refused write leaves the file's bytes as
 * they were.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/shared_state.h"
#include "locked_folder.h"
#include "settings/app_settings.h"
#include "settings/ini_document.h"
#include "settings/last_opened.h"
#include "settings_test_files.h"

namespace {

// Each line exercises one parsing rule. There is a key before any section, padding around names
// and values, a duplicate key differing only in case, a line with no "=", and a value containing
// "=". It also has a Latin-1 byte, UTF-8 text, a 300-character value, a padded section name, a
// second section named like the first, a bare line feed, and an unterminated last line.
const QByteArray Sample =
    "orphan=before any section\r\n"
    "[Setup]\r\n"
    "  Left =  120  \r\n"
    "Top=-40\r\n"
    "top=99\r\n"
    "no equals sign here\r\n"
    "Formula=a=b=c\r\n"
    "Empty=\r\n"
    "\tName\t=\tM\xfcller\r\n"
    "Utf8=J\xc3\xb6rg\r\n"
    "Long=" +
    QByteArray(300, 'x') +
    "\r\n"
    "\r\n"
    "[ other ]\r\n"
    "key=first\r\n"
    "[setup]\r\n"
    "Extra=hidden by the first section of the name\r\n"
    "[Last]\n"
    "Unterminated=yes";

struct ReadCase {
    const char* section;
    const char* key;
    QString value;
};

TEST(IniRead, FollowsTheProfileRules) {
    // Section and key names match without regard to case or padding, and the 300-character value
    // comes back cut to 254 characters. The orphan key, the line without "=" and the key in the
    // second [setup] all give the default.
    const ReadCase cases[] = {
        {"Setup", "Left", "120"},
        {"SETUP", "left", "120"},
        {" Setup ", " Left ", "120"},
        {"Setup", "Top", "-40"},  // the first of duplicate keys wins
        {"Setup", "Formula", "a=b=c"},
        {"Setup", "Empty", ""},
        {"Setup", "Name", QString::fromUtf8("M\xc3\xbcller")},  // Latin-1 byte read as such
        {"Setup", "Utf8", QString::fromUtf8("J\xc3\xb6rg")},
        {"Setup", "Long", QString(254, u'x')},
        {"Other", "key", "first"},
        {"Last", "Unterminated", "yes"},
        {"Setup", "orphan", "<default>"},
        {"Setup", "no equals sign here", "<default>"},
        {"Setup", "Extra", "<default>"},
        {"Setup", "Missing", "<default>"},
        {"Missing", "Left", "<default>"},
    };
    ScratchDir dir;
    const QString file = dir.Path("sample.ini");
    ScratchDir::Write(file, Sample);
    for (const ReadCase& c : cases) {
        EXPECT_EQ(INI_Get_String(file, c.section, c.key, "<default>"), c.value)
            << c.section << "/" << c.key;
    }
    // A file that does not exist reads as the default too.
    EXPECT_EQ(INI_Get_String(dir.Path("none.ini"), "Setup", "Left", "<default>"), "<default>");
}

// The keys of a section as the file lists them: the first section of the
// name only, each key once whatever its case, no line without "=".
TEST(IniRead, KeysOfASectionInTheFilesOrder) {
    const IniDocument file = IniDocument::Parse(Sample);
    // "top" is the same key as "Top", so it is not listed again. "Extra" belongs to the second
    // [setup], which is skipped.
    EXPECT_EQ(file.Keys("setup"),
              QStringList({"Left", "Top", "Formula", "Empty", "Name", "Utf8", "Long"}));
    EXPECT_EQ(file.Keys("Other"), QStringList{"key"});
    EXPECT_TRUE(file.Keys("Missing").isEmpty());
}

// An empty optional means the key was found but its text gave no number in range. A missing key
// gives the caller's default instead, as the last two checks of each case show.
struct IntCase {
    const char* value;
    std::optional<int> as_int;
    std::optional<std::int32_t> as_long;
};

TEST(IniRead, IntegersTakeTheLeadingNumberInRange) {
    // Only decimal digits right after an optional sign count, so "0x10" reads 0 and "- 5" reads
    // nothing. INI_Get_Int keeps -32768 to 32767 and INI_Get_Long the 32-bit range. A value
    // outside the range gives an empty optional, not a clamped number.
    const IntCase cases[] = {
        {"12", 12, 12},
        {"+5", 5, 5},
        {"-40", -40, -40},
        {"12abc", 12, 12},
        {"7 8", 7, 7},
        {"0x10", 0, 0},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"32768", std::nullopt, 32768},
        {"-32769", std::nullopt, -32769},
        {"2147483647", std::nullopt, 2147483647},
        {"-2147483648", std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"- 5", std::nullopt, std::nullopt},
    };
    ScratchDir dir;
    const QString file = dir.Path("numbers.ini");
    for (const IntCase& c : cases) {
        ScratchDir::Write(file, QByteArray("[N]\r\nv=") + c.value + "\r\n");
        EXPECT_EQ(INI_Get_Int(file, "N", "v", 77), c.as_int) << c.value;
        EXPECT_EQ(INI_Get_Long(file, "N", "v", 77), c.as_long) << c.value;
        EXPECT_EQ(INI_Get_Int(file, "N", "missing", 77), 77);
        EXPECT_EQ(INI_Get_Long(file, "N", "missing", -77), -77);
    }
}

struct PutCase {
    const char* name;
    QByteArray before;  // "<missing>": no file
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

TEST(IniWrite, PutsKeysWhereTheProfileFunctionsDo) {
    // A new key lands after the section's last key line, ahead of any blank and comment lines that
    // follow it. A found key is rewritten as key=value with the caller's spelling, and only the
    // first of duplicate keys or sections changes. A missing section is appended after one blank
    // line. The file's own line ending is reused, and an unterminated last line gets one.
    const PutCase cases[] = {
        {"new file", "<missing>", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"after the last key, before the blank", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"section without keys", "[A]\r\n\r\n[B]\r\n", "a", "k", "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        {"replaced in place", "[A]\r\n x = 1 \r\ny=2\r\n", "A", "X", "9", "[A]\r\nX=9\r\ny=2\r\n"},
        {"only the first duplicate", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "3",
         "[A]\r\nx=3\r\nx=2\r\n"},
        {"empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
        {"value with equals signs", "[A]\r\n", "A", "f", "a=b", "[A]\r\nf=a=b\r\n"},
        {"missing section appended", "[A]\r\nx=1\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"appended after a blank", "[A]\r\nx=1\r\n\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"line feed file", "[A]\nx=1\n\n[B]\n", "A", "y", "2", "[A]\nx=1\ny=2\n\n[B]\n"},
        {"unterminated last line", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"other lines kept", "junk\r\n[A]\r\nno key\r\nname=M\xfcller\r\n; note\r\n", "A", "k", "v",
         "junk\r\n[A]\r\nno key\r\nname=M\xfcller\r\nk=v\r\n; note\r\n"},
        {"non-ASCII value", "[A]\r\n", "A", "p", "/home/J\xc3\xb6rg/a.osc",
         "[A]\r\np=/home/J\xc3\xb6rg/a.osc\r\n"},
        {"duplicate section: the first", "[A]\r\nx=1\r\n[a]\r\ny=1\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n[a]\r\ny=1\r\n"},
    };
    ScratchDir dir;
    for (const PutCase& c : cases) {
        // Each case writes its own file, named after the case, so no case sees another's bytes.
        const QString file = dir.Path(QString::fromLatin1(c.name) + ".ini");
        if (c.before != "<missing>") {
            ScratchDir::Write(file, c.before);
        }
        // The value is written as UTF-8 bytes, while the Latin-1 byte on another line is kept as
        // it was.
        EXPECT_TRUE(INI_Put_String(file, c.section, c.key, QString::fromUtf8(c.value))) << c.name;
        EXPECT_EQ(ScratchDir::Read(file), c.after) << c.name;
        EXPECT_EQ(INI_Get_String(file, c.section, c.key, "<default>"), QString::fromUtf8(c.value))
            << c.name;
    }
}

TEST(IniWrite, RefusesTextThatWouldBreakTheFile) {
    // These inputs would add a line or a section, or make a key unreadable. They are line breaks
    // in the value, a key with "=" or no key, and a section name with "]", a line break, or
    // nothing at all.
    const char* bad[][3] = {
        {"A", "k", "one\r\n[Other]\r\nk=two"},
        {"A", "k", "one\ntwo"},
        {"A", "k=x", "v"},
        {"A", "", "v"},
        {"A]", "k", "v"},
        {"", "k", "v"},
        {"A\nB", "k", "v"},
    };
    ScratchDir dir;
    const QString file = dir.Path("guard.ini");
    const QByteArray before = "[A]\r\nk=1\r\n";
    ScratchDir::Write(file, before);
    for (const auto& c : bad) {
        EXPECT_FALSE(INI_Put_String(file, c[0], c[1], c[2])) << c[0] << "/" << c[1];
        EXPECT_EQ(ScratchDir::Read(file), before);
    }
}

struct DeleteCase {
    const char* name;
    QByteArray before;
    const char* section;
    QByteArray after;
};

TEST(IniWrite, DeletesWholeSections) {
    // A section runs from its header to the next header, trailing blank lines included. So
    // deleting B in "middle" also removes the blank line after it, while in "last" the blank line
    // before [B] stays with A. Names match as they do for reads, and every section of that name is
    // removed.
    const DeleteCase cases[] = {
        {"middle", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n", "b",
         "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n"},
        {"last", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "B", "[A]\r\nx=1\r\n\r\n"},
        {"first", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", " A ", "[B]\r\ny=2\r\n"},
        {"every copy", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n", "A", "[B]\r\n"},
        {"missing", "[A]\r\nx=1\r\n", "Z", "[A]\r\nx=1\r\n"},
    };
    ScratchDir dir;
    for (const DeleteCase& c : cases) {
        const QString file = dir.Path(QString::fromLatin1(c.name) + ".ini");
        ScratchDir::Write(file, c.before);
        EXPECT_TRUE(INI_Delete_Section(file, c.section)) << c.name;
        EXPECT_EQ(ScratchDir::Read(file), c.after) << c.name;
    }
    EXPECT_TRUE(INI_Delete_Section(dir.Path("none.ini"), "A"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("none.ini")));
}

TEST(IniWrite, RoundTripsThroughEveryOperation) {
    ScratchDir dir;
    const QString file = dir.Path("round.ini");
    EXPECT_TRUE(INI_Put_String(file, "Setup", "Left", "-1500"));
    EXPECT_TRUE(INI_Put_String(file, "Setup", "Count", "40000"));
    EXPECT_TRUE(INI_Put_String(file, "List", "File0", "/tmp/a b.osc"));
    EXPECT_EQ(INI_Get_Long(file, "Setup", "Left", 0), -1500);
    EXPECT_EQ(INI_Get_Int(file, "Setup", "Left", 0), -1500);
    // 40000 is beyond the range INI_Get_Int keeps, so it gives no value even though INI_Get_Long
    // reads it.
    EXPECT_EQ(INI_Get_Int(file, "Setup", "Count", 0), std::nullopt);
    EXPECT_EQ(INI_Get_Long(file, "Setup", "Count", 0), 40000);
    EXPECT_EQ(INI_Get_String(file, "list", "file0", ""), "/tmp/a b.osc");
    EXPECT_TRUE(INI_Delete_Section(file, "List"));
    EXPECT_EQ(INI_Get_String(file, "List", "File0", "gone"), "gone");
    // The blank line INI_Put_String wrote before [List] remains after Setup once List is deleted.
    EXPECT_EQ(ScratchDir::Read(file), "[Setup]\r\nLeft=-1500\r\nCount=40000\r\n\r\n");
    // INI_Write_Lines replaces the whole file and ends every line, blank ones included, with CRLF.
    EXPECT_TRUE(INI_Write_Lines(file, {"[X]", "", "[Y]"}));
    EXPECT_EQ(ScratchDir::Read(file), "[X]\r\n\r\n[Y]\r\n");
}

struct BoolCase {
    const char* text;
    std::optional<bool> value;
};

TEST(IniRead, BooleanWordsAndNumbers) {
    // -1 and any nonzero number read as true, while 0 and 0.0 read as false. True and FALSE count
    // in any case and with padding. Other words, "inf", trailing text and empty text give no
    // value.
    const BoolCase cases[] = {
        {"-1", true},          {"0", false},       {"True", true},        {"true", true},
        {" FALSE ", false},    {"1", true},        {"2.5", true},         {"0.0", false},
        {"yes", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt}, {"-1x", std::nullopt},
    };
    for (const BoolCase& c : cases) {
        EXPECT_EQ(INI_Bool_Value(c.text), c.value) << c.text;
    }
    EXPECT_EQ(INI_Bool_Text(true), "-1");
    EXPECT_EQ(INI_Bool_Text(false), "0");
}

TEST(IniBadInput, GarbledFilesGiveDefaultsAndStayIntact) {
    ScratchDir dir;
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary.append(static_cast<char>((i * 7919) % 256));
    }
    // These bytes hold no [Setup] with Left, so the read gives the default. The put appends after
    // them and keeps the original bytes as the file's start.
    const QString binary_file = dir.Path("binary.ini");
    ScratchDir::Write(binary_file, binary);
    EXPECT_EQ(INI_Get_Long(binary_file, "Setup", "Left", 5), 5);
    EXPECT_TRUE(INI_Put_String(binary_file, "Setup", "Left", "6"));
    EXPECT_EQ(INI_Get_Long(binary_file, "Setup", "Left", 5), 6);
    EXPECT_TRUE(ScratchDir::Read(binary_file).startsWith(binary));

    const QString huge_file = dir.Path("huge.ini");
    // The file is larger than IniDocument::Max_File_Size, so it is not read at all. The Left key
    // it contains gives the default, and neither write changes it.
    const QByteArray huge = "[Setup]\r\nLeft=1\r\n" + QByteArray(IniDocument::Max_File_Size, 'x');
    ScratchDir::Write(huge_file, huge);
    EXPECT_EQ(INI_Get_Long(huge_file, "Setup", "Left", 5), 5);
    EXPECT_FALSE(INI_Put_String(huge_file, "Setup", "Left", "6"));
    EXPECT_FALSE(INI_Delete_Section(huge_file, "Setup"));
    EXPECT_EQ(ScratchDir::Read(huge_file), huge);

    // A directory in place of the file, and a file in a missing directory.
    QDir(dir.Root()).mkdir("folder.ini");
    // A folder named like the file reads as the default. A write into that folder, into a missing
    // folder, or to an empty path fails.
    EXPECT_EQ(INI_Get_String(dir.Path("folder.ini"), "A", "k", "d"), "d");
    EXPECT_FALSE(INI_Put_String(dir.Path("folder.ini"), "A", "k", "v"));
    EXPECT_FALSE(INI_Put_String(dir.Path("no/such/dir.ini"), "A", "k", "v"));
    EXPECT_FALSE(INI_Put_String(QString(), "A", "k", "v"));
}

TEST(IniBadInput, ReadOnlyDirectoryLeavesTheFileAlone) {
    ScratchDir dir;
    const QString folder = dir.Path("locked");
    QDir(dir.Root()).mkdir("locked");
    const QString file = folder + "/settings.ini";
    ScratchDir::Write(file, "[A]\r\nk=1\r\n");
    {
        // Only the folder is locked, not the file, yet the writes still fail and the file keeps
        // its bytes.
        LockedFolder lock(folder);
        if (!lock.Locked()) {
            GTEST_SKIP() << "the folder cannot be locked for this user";
        }
        EXPECT_FALSE(INI_Put_String(file, "A", "k", "2"));
        EXPECT_FALSE(INI_Delete_Section(file, "A"));
        EXPECT_EQ(INI_Get_String(file, "A", "k", ""), "1");
        SharedState state;
        state.App_INI_File = file;
        // Saving the app settings into the locked folder must also leave the file unchanged.
        Save_App_Settings(state, state);
        Save_Last_Opened(state, 1);  // Editor_INI_File empty: nothing to write
    }
    EXPECT_EQ(ScratchDir::Read(file), "[A]\r\nk=1\r\n");
}

}  // namespace
