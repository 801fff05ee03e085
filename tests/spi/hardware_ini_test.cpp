/*
 * Tests Load_Hardware_Ini, which turns SPI_Hardware.Ini into a HardwareIni: COM paths for slots 1
 * to 10 and LPT paths for 1 to 4 from [Ports], raw parallel base addresses from a RawLPT key, and
 * the unlock code and access text from [Upgrade]. Section and key names match in any case, and
 * spaces around "=" are dropped. A code not of its form is replaced by Factory_Unlock_Code or
 * Factory_Access_Text, each seven characters long. A file in the start directory is used whole
 * before one in the system folder, and Hardware_Ini_Path reports which file that is.
 */
#include "spi/hardware_ini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Uses the file name the loader looks for in a directory.
void Write_Ini(const QTemporaryDir& dir, const QByteArray& text) {
    QFile file(dir.filePath(QStringLiteral("SPI_Hardware.Ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(HardwareIni, MissingFileGivesNoMappingAndTheFactoryCodes) {
    QTemporaryDir dir;
    const HardwareIni ini = Load_Hardware_Ini(dir.path());
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(ini.Com_Path[n].isEmpty()) << n;
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(ini.Lpt_Path[n].isEmpty()) << n;
    }
    EXPECT_EQ(ini.Unlock_Code, Factory_Unlock_Code());
    EXPECT_EQ(ini.Access_Text, Factory_Access_Text());
    // Both factory codes have the same seven-character length that a valid code must have in the
    // fallback cases below.
    EXPECT_EQ(Factory_Unlock_Code().size(), 7);
    EXPECT_EQ(Factory_Access_Text().size(), 7);
}

TEST(HardwareIni, ReadsThePortMapAndTheCodes) {
    QTemporaryDir dir;
    Write_Ini(dir,
              "[ports]\r\nCOM1 = /dev/ttyUSB3\r\ncom10=/dev/ttyS4\r\nLPT2=/dev/parport5\r\n"
              "[Upgrade]\r\nUnlockCode=1234567\r\nAccessText=ABC-xyz\r\n");
    const HardwareIni ini = Load_Hardware_Ini(dir.path());
    EXPECT_EQ(ini.Com_Path[1], QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(ini.Com_Path[10], QStringLiteral("/dev/ttyS4"));
    EXPECT_TRUE(ini.Com_Path[2].isEmpty());
    EXPECT_EQ(ini.Lpt_Path[2], QStringLiteral("/dev/parport5"));
    EXPECT_TRUE(ini.Lpt_Path[1].isEmpty());
    EXPECT_EQ(ini.Unlock_Code, QStringLiteral("1234567"));
    EXPECT_EQ(ini.Access_Text, QStringLiteral("ABC-xyz"));
}

TEST(HardwareIni, RawLptNamesHexadecimalBasesAndIgnoresTheRest) {
    struct Case {
        const char* line;
        std::vector<std::uint16_t> bases;
    };
    // Bases are hexadecimal, with or without 0x or &H, split by commas, spaces or semicolons; an
    // entry such as 0xZZ, 0x10000, 0, -1 or +278 is skipped while its valid neighbours are kept,
    // and an empty value or a key of another name gives no bases.
    const Case cases[] = {
        {"RawLPT=0x2F8", {0x2F8}},
        {"rawlpt = 2f8, 0X3E8  E800", {0x2F8, 0x3E8, 0xE800}},
        {"RawLPT=&H3BC;0xZZ,0x10000,0,-1,+278", {0x3BC}},
        {"RawLPT=", {}},
        {"LPT1=0x2F8", {}},
    };
    // Each case gets its own directory so that no file carries over from the case before.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write_Ini(dir, QByteArray("[Ports]\n") + c.line + "\n");
        EXPECT_EQ(Load_Hardware_Ini(dir.path()).Raw_Lpt_Bases, c.bases) << c.line;
    }
    QTemporaryDir empty;
    EXPECT_TRUE(Load_Hardware_Ini(empty.path()).Raw_Lpt_Bases.empty());
}

TEST(HardwareIni, CodesNotOfTheirFormFallBackToTheFactoryCodes) {
    struct Case {
        const char* unlock;
        const char* access;
    };
    // Each pair breaks the form once: six or eight characters instead of seven, a letter among the
    // digits or a tab in the text, an empty value, a leading sign, or a letter outside ASCII.
    const Case cases[] = {{"123456", "ABCDEF"},
                          {"12345678", "ABCDEFGH"},
                          {"12a4567", "ABC\tDEF"},
                          {"", ""},
                          {"-123456", "ÄBCDEFG"}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write_Ini(dir, QByteArray("[Upgrade]\nUnlockCode=") + c.unlock +
                           "\nAccessText=" + c.access + "\n");
        const HardwareIni ini = Load_Hardware_Ini(dir.path());
        EXPECT_EQ(ini.Unlock_Code, Factory_Unlock_Code()) << c.unlock;
        EXPECT_EQ(ini.Access_Text, Factory_Access_Text()) << c.access;
    }
}

// The start directory's file wins whole; without it the administrator's
// file serves; without either, no mapping and the factory codes.
TEST(HardwareIni, StartDirectoryFirstThenTheSystemFolder) {
    struct Case {
        const char* name;
        bool local;
        bool system;
        const char* com1;
        const char* unlock;
    };
    // The local file sets no AccessText and no LPT1, so in the "both" case the system file's
    // values for these must still not appear.
    const Case cases[] = {
        {"both", true, true, "/dev/local", "1111111"},
        {"local only", true, false, "/dev/local", "1111111"},
        {"system only", false, true, "/dev/system", "2222222"},
        {"neither", false, false, "", nullptr},
    };
    for (const Case& c : cases) {
        QTemporaryDir start;
        QTemporaryDir system;
        if (c.local) {
            // No [Upgrade] in the local file: its keys are not taken from
            // the system file.
            Write_Ini(start, "[Ports]\r\nCOM1=/dev/local\r\n[Upgrade]\r\nUnlockCode=1111111\r\n");
        }
        if (c.system) {
            Write_Ini(system,
                      "[Ports]\nCOM1=/dev/system\nLPT1=/dev/parport9\n"
                      "[Upgrade]\nUnlockCode=2222222\nAccessText=SYSTEM1\n");
        }
        const HardwareIni ini = Load_Hardware_Ini(start.path(), system.path());
        EXPECT_EQ(ini.Com_Path[1], QString::fromLatin1(c.com1)) << c.name;
        EXPECT_EQ(ini.Unlock_Code,
                  c.unlock != nullptr ? QString::fromLatin1(c.unlock) : Factory_Unlock_Code())
            << c.name;
        // Nothing of the system file mixes into a local one.
        EXPECT_EQ(ini.Lpt_Path[1].isEmpty(), c.local || !c.system) << c.name;
        // The access text stays the factory one whenever a local file exists, because the local
        // file sets none and nothing is taken from the system file.
        EXPECT_EQ(ini.Access_Text == Factory_Access_Text(), c.local || !c.system) << c.name;
        const QString expected_path =
            c.local    ? QDir(start.path()).filePath(QStringLiteral("SPI_Hardware.Ini"))
            : c.system ? QDir(system.path()).filePath(QStringLiteral("SPI_Hardware.Ini"))
                       : QString();
        // The path names the file that was used, or is empty when neither file exists.
        EXPECT_EQ(Hardware_Ini_Path(start.path(), system.path()), expected_path) << c.name;
    }
}

TEST(HardwareIni, TheSystemFolderIsEtcSpiInterface) {
    // The administrator's folder the loader falls back to is the fixed path /etc/spi-interface.
    EXPECT_EQ(System_Hardware_Ini_Dir, QStringLiteral("/etc/spi-interface"));
}

}  // namespace
