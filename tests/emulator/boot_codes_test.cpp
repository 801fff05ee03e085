/*
 * Checks that Read_Boot_Codes agrees with Load_Hardware_Ini on the same SPI_Hardware.Ini. When a
 * value is missing or invalid, both fall back to the factory codes.
 */
#include "boot_codes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "spi/hardware_ini.h"

namespace {

// The emulated boot loader expects exactly the codes the program sends: the
// ones SPI_Hardware.Ini gives, or the factory codes.
TEST(EmulatorBootCodes, AreTheCodesTheProgramSends) {
    struct Case {
        const char* what;
        const char* ini;  // nullptr: no file
        const char* unlock;
        const char* access;
    };
    // Section and key names match in any case, and blanks around values are trimmed, Latin-1 A0
    // included. An unlock code counts only as seven digits and access text only as seven ASCII
    // characters. Only the first [Upgrade] section and the first copy of a key are read, and a
    // last line without its line end still counts.
    const Case cases[] = {
        {"no file", nullptr, "4871203", "KVLBOOT"},
        {"both codes", "[Upgrade]\r\nUnlockCode=1234567\r\nAccessText=ABC-xyz\r\n", "1234567",
         "ABC-xyz"},
        {"names in another case, blanks around", "[upgrade]\n unlockcode = 7654321 \n", "7654321",
         "KVLBOOT"},
        {"codes not of their form", "[Upgrade]\nUnlockCode=123456\nAccessText=ABCDEFGH\n",
         "4871203", "KVLBOOT"},
        {"not ASCII",
         "[Upgrade]\nUnlockCode=12a4567\nAccessText=\xC3\x84"
         "BCDEFG\n",
         "4871203", "KVLBOOT"},
        {"Latin-1 blank in front",
         "[Upgrade]\nAccessText=\xA0"
         "ABCDEFG\n",
         "4871203", "ABCDEFG"},
        {"keys of another section", "[Ports]\nUnlockCode=1234567\n[Upgrade]\n", "4871203",
         "KVLBOOT"},
        {"first key of the first section",
         "[Upgrade]\nUnlockCode=1111111\nUnlockCode=2222222\n[Upgrade]\nAccessText=LATER12\n",
         "1111111", "KVLBOOT"},
        {"last line without its end", "[Upgrade]\nAccessText=NO-END!", "4871203", "NO-END!"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh directory, so no case sees another's file.
        QTemporaryDir dir;
        if (c.ini != nullptr) {
            QFile file(dir.filePath(QStringLiteral("SPI_Hardware.Ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.ini);
        }
        const BootCodes codes = Read_Boot_Codes(dir.path());
        EXPECT_EQ(codes.Unlock_Code, QString::fromLatin1(c.unlock)) << c.what;
        EXPECT_EQ(codes.Access_Text, QString::fromLatin1(c.access)) << c.what;
        const HardwareIni program = Load_Hardware_Ini(dir.path());
        EXPECT_EQ(codes.Unlock_Code, program.Unlock_Code) << c.what;
        EXPECT_EQ(codes.Access_Text, program.Access_Text) << c.what;
    }
}

}  // namespace
