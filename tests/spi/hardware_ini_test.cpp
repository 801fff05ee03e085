#include "spi/hardware_ini.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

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
    const Case cases[] = {
        {"RawLPT=0x2F8", {0x2F8}},
        {"rawlpt = 2f8, 0X3E8  E800", {0x2F8, 0x3E8, 0xE800}},
        {"RawLPT=&H3BC;0xZZ,0x10000,0,-1,+278", {0x3BC}},
        {"RawLPT=", {}},
        {"LPT1=0x2F8", {}},
    };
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

}  // namespace
