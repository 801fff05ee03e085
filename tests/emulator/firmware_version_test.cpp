/*
 * Checks FirmwareVersion parsing and printing. Major and minor share one byte as high and low
 * nibble, so 2.12 gives 0x2C, and a missing revision prints as 00.
 */
#include "firmware_version.h"

#include <gtest/gtest.h>

TEST(EmulatorFirmwareVersion, TextsGiveTheVersionBytesAndBack) {
    struct Case {
        const char* text;
        int major_minor;
        int revision;
        const char* shown;
        float number;
    };
    const Case cases[] = {
        {"3.1.05", 0x31, 0x05, "3.1.05", 3.1f},
        {"2.12.00", 0x2C, 0x00, "2.12.00", 2.12f},
        {"1.1.01", 0x11, 0x01, "1.1.01", 1.1f},
        {"2.0", 0x20, 0x00, "2.0.00", 2.0f},
    };
    for (const Case& c : cases) {
        const auto version = FirmwareVersion::From_Text(QString::fromLatin1(c.text));
        ASSERT_TRUE(version.has_value()) << c.text;
        EXPECT_EQ(version->Major_Minor, c.major_minor) << c.text;
        EXPECT_EQ(version->Revision, c.revision) << c.text;
        EXPECT_EQ(version->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(version->Number(), c.number) << c.text;
    }
    // Each revision nibble prints in decimal, so 0x1A shows as 1 then 10.
    EXPECT_EQ((FirmwareVersion{0x20, 0x1A}).Text(), QStringLiteral("2.0.110"));
}

TEST(EmulatorFirmwareVersion, MalformedTextsAreRefused) {
    // A major above 15, a revision that is not two digits, and extra parts are all refused.
    for (const char* text : {"", "3", "16.0.00", "3.1.5", "3.1.0x", "a.b.cc", "3.1.05.1"}) {
        EXPECT_FALSE(FirmwareVersion::From_Text(QString::fromLatin1(text))) << text;
    }
}
