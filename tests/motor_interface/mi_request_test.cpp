/*
 * Checks the request side of the link. MI_Parse_Header turns the first three reply cells into a
 * class and version, and MI_Apply_Header records them on a ConnectedDevice. MI_Build_Request fills
 * the transmit cells for a command, drive and view and returns the index of the last cell it uses.
 * A read request is the command followed by 255 fillers. A write request carries the user ID where
 * the layout has one, then the field bytes, then a checksum that brings the byte sum to a multiple
 * of 256.
 */
#include "motor_interface/mi_request.h"

#include <gtest/gtest.h>

#include "core/connected_device.h"
#include "mi_fixture.h"
#include "motor_interface/mi_header.h"

namespace {

using C = MI_Class;

TEST(MiHeader, VersionTextAndNumberFromTheNibbles) {
    struct Case {
        int letter, byte2, byte3;
        MI_Class drive_class;
        const char* text;
        float number;
    };
    // The first version byte gives major and minor as nibbles printed in decimal, so 0x2C reads
    // "2.12". The second byte is printed as two hex digits, and the number is built from major and
    // minor only. Both lower-case letters map to class H.
    const Case cases[] = {
        {'M', 0x31, 0x05, C::M, "3.1.05", 3.1f}, {'L', 0x2C, 0x00, C::L, "2.12.00", 2.12f},
        {'H', 0x20, 0x00, C::H, "2.0.00", 2.0f}, {'l', 0x10, 0x99, C::H, "1.0.99", 1.0f},
        {'h', 0x21, 0x10, C::H, "2.1.10", 2.1f},
    };
    for (const Case& c : cases) {
        const auto header = MI_Parse_Header(Reply({c.letter, c.byte2, c.byte3}));
        ASSERT_TRUE(header) << c.text;
        EXPECT_EQ(header->Class, c.drive_class) << c.text;
        EXPECT_EQ(header->Version_Text, QString::fromLatin1(c.text));
        EXPECT_EQ(header->Version, c.number) << c.text;
    }
    // Letters outside these cases, and the bytes 255 and 0, give no header.
    for (int letter : {int{'S'}, int{'U'}, int{'$'}, 255, 0}) {
        EXPECT_FALSE(MI_Parse_Header(Reply({letter, 0x31, 0x05}))) << letter;
    }
}

TEST(MiHeader, AppliedToTheDeviceRecordUnlessSimulatedOrForced) {
    // 'L' at 3.1 sets drive type 5 on the record.
    const auto header = *MI_Parse_Header(Reply({'L', 0x31, 0x05}));
    ConnectedDevice real;
    MI_Apply_Header(real, header);
    EXPECT_EQ(real.MI_Drive_Type, 5);
    EXPECT_EQ(real.Firmware_Version_Text, "3.1.05");
    EXPECT_EQ(real.Firmware_Version, 3.1f);

    // A forced version keeps its number but still takes the version text.
    ConnectedDevice forced;
    forced.Version_Forced = true;
    forced.Firmware_Version = 2.5f;
    MI_Apply_Header(forced, header);
    EXPECT_EQ(forced.Firmware_Version_Text, "3.1.05");
    EXPECT_EQ(forced.Firmware_Version, 2.5f);

    // A simulated device keeps both its version text and number and takes only the drive type.
    ConnectedDevice simulated;
    simulated.Sim_Device = "L";
    simulated.Firmware_Version = 2.5f;
    simulated.Firmware_Version_Text = "2.5";
    MI_Apply_Header(simulated, header);
    EXPECT_EQ(simulated.MI_Drive_Type, 5);
    EXPECT_EQ(simulated.Firmware_Version_Text, "2.5");
    EXPECT_EQ(simulated.Firmware_Version, 2.5f);
}

TEST(MiRequest, ReadLengths) {
    struct Case {
        MI_Class drive_class;
        float version;
        bool extra;
        int n;
    };
    // A read is 15 cells past the command, except H 2.0 at 9; the extra flag adds 8 cells in both
    // cases shown.
    const Case cases[] = {
        {C::H, 2.0f, false, 9},  {C::H, 2.1f, false, 15}, {C::H, 1.0f, false, 15},
        {C::M, 2.0f, false, 15}, {C::L, 2.0f, false, 15}, {C::H, 2.0f, true, 17},
        {C::M, 3.0f, true, 23},
    };
    for (const Case& c : cases) {
        std::vector<int> tx;
        for (bool motor : {false, true}) {
            const MI_View view = motor ? MI_View::Motor : MI_View::User;
            EXPECT_EQ(MI_Build_Request(0x40, Drive(c.drive_class, c.version), view, c.extra,
                                       MI_Entries{}, tx),
                      c.n)
                << c.version;
            // The Motor view adds 0x20 to the command, turning 0x40 into 0x60, and every cell
            // after it is 255.
            EXPECT_EQ(tx[0], motor ? 0x60 : 0x40);
            EXPECT_EQ(Cells(tx, 1, c.n), std::vector<int>(static_cast<std::size_t>(c.n), 255));
        }
        // MI_Read_Length returns 8 for each of these drives when its second argument is false.
        EXPECT_EQ(MI_Read_Length(Drive(c.drive_class, c.version), false, c.extra), 8);
    }
}

TEST(MiRequest, WriteLayoutsByteForByte) {
    MiValues v;
    v.MRC = 25;
    v.MHC = 5;
    v.MSEL = 256;
    v.CW = true;
    v.HCDT = 500;
    v.User_ID = "ABC";
    MiValues h = v;
    h.Half_Step = true;
    h.CW = false;
    h.HCDT = 65000;
    struct Case {
        const char* name;
        MI_Class drive_class;
        float version;
        MI_View view;
        int command;
        MiValues values;
        std::vector<int> bytes;  // cell 0 on
    };
    // For M 3.0 the covered sum is 0x80 + 'A' + 'B' + 'C' + 25 + 5 + 1 + 0xF4 = 601, which is 89
    // past 512, so the checksum is 256 - 89 = 0xA7. H sends the step choice 1 where the others
    // send MSEL 0. The PWM rows send 0xA0 and four PWM bytes, summing to 556 and closing with
    // 0xD4.
    const Case cases[] = {
        // 0x80 + 25 + 5 + 0 + 0 = 0x9E: checksum 0x62, then three bytes 255.
        {"M below 3.0",
         C::M,
         2.5f,
         MI_View::User,
         0x80,
         v,
         {0x80, 25, 5, 0, 0, 0x62, 255, 255, 255}},
        // 0x80 + 25 + 5 + 0 + 0 + 1 + 0xF4 + 0 = 0x193: checksum 0x6D, two bytes 255.
        {"L below 3.0",
         C::L,
         2.5f,
         MI_View::User,
         0x80,
         v,
         {0x80, 25, 5, 0, 0, 0x01, 0xF4, 0, 0x6D, 255, 255}},
        {"M from 3.0 with user ID",
         C::M,
         3.0f,
         MI_View::User,
         0x80,
         v,
         {0x80, 'A', 'B', 'C', 25, 5, 0, 0, 0x01, 0xF4, 0, 0xA7}},
        {"L from 3.0",
         C::L,
         3.1f,
         MI_View::User,
         0x80,
         v,
         {0x80, 'A', 'B', 'C', 25, 5, 0, 0, 0x01, 0xF4, 0, 0xA7, 255, 255}},
        {"H below 3.0",
         C::H,
         2.1f,
         MI_View::User,
         0x80,
         h,
         {0x80, 25, 5, 1, 0xFD, 0xE8, 1, 0x7B, 255}},
        {"H from 3.0",
         C::H,
         3.0f,
         MI_View::User,
         0x80,
         h,
         {0x80, 'A', 'B', 'C', 25, 5, 1, 0xFD, 0xE8, 1, 0xB5, 255}},
        {"PWM of an M from 3.0",
         C::M,
         3.0f,
         MI_View::Motor,
         0x80,
         v,
         {0xA0, 0x66, 0x5A, 0xAA, 0x22, 0xD4, 255, 255, 255}},
        {"PWM of an L below 3.0",
         C::L,
         2.0f,
         MI_View::Motor,
         0x80,
         v,
         {0xA0, 0x66, 0x5A, 0xAA, 0x22, 0xD4, 255, 255, 255, 255, 255}},
        {"defaults of an M below 3.0 carry the user ID",
         C::M,
         2.5f,
         MI_View::Defaults,
         0x90,
         v,
         {0x90, 'A', 'B', 'C', 25, 5, 0, 0, 0x8C, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        std::vector<int> tx;
        // Each layout is compared cell by cell from the command, including the 255 fillers after
        // the checksum, and n must be the index of the last listed cell.
        const int n = MI_Build_Request(c.command, Drive(c.drive_class, c.version), c.view, false,
                                       Entries_Of(c.values), tx);
        EXPECT_EQ(n, static_cast<int>(c.bytes.size()) - 1) << c.name;
        EXPECT_EQ(Cells(tx, 0, n), c.bytes) << c.name;
    }
}

TEST(MiRequest, ChecksumMakesCommandAndCoveredBytesAMultipleOf256) {
    // MRC and HCDT vary, with HCDT crossing from one byte into two, yet the sum of cells 0 to 11
    // must still be a multiple of 256.
    for (int mrc : {1, 77, 100}) {
        for (int hcdt : {0, 255, 256, 65000}) {
            MiValues v;
            v.MRC = mrc;
            v.HCDT = hcdt;
            v.MSEL = 128;
            std::vector<int> tx;
            MI_Build_Request(0x80, Drive(C::L, 3.0f), MI_View::User, false, Entries_Of(v), tx);
            int sum = 0;
            for (int k = 0; k <= 11; ++k) {  // command, user ID, 7 fields, checksum
                sum += tx[static_cast<std::size_t>(k)];
            }
            EXPECT_EQ(sum % 256, 0) << mrc << " " << hcdt;
            // HCDT goes high byte first in cells 8 and 9, so 256 is sent as 0x01, 0x00.
            EXPECT_EQ(tx[8] * 256 + tx[9], hcdt);
        }
    }
}

TEST(MiRequest, UserIdOfOtherThanThreeCharactersIsSentAsSpaces) {
    // An ID that is not exactly three characters long goes out as three 0x20 bytes in cells 1 to
    // 3.
    for (const char* id : {"", "AB", "ABCD"}) {
        MiValues v;
        v.User_ID = id;
        std::vector<int> tx;
        MI_Build_Request(0x80, Drive(C::M, 3.0f), MI_View::User, false, Entries_Of(v), tx);
        EXPECT_EQ(Cells(tx, 1, 3), (std::vector<int>{0x20, 0x20, 0x20})) << id;
    }
}

TEST(MiRequest, EntriesAreRoundedHalvesToEven) {
    // Texts are parsed before sending. Halves round to even, 24.5 to 24 and 5.5 to 6, and the
    // spaces in " 1 000" are ignored, giving 1000 = 0x03E8. PWM texts are read as hex, so "f"
    // gives 0x0F.
    MI_Entries entries = Entries_Of(MiValues{});
    entries.Text_Of(MI_Field::MRC) = "24.5";
    entries.Text_Of(MI_Field::MHC) = "5.5";
    entries.Text_Of(MI_Field::HCDT) = " 1 000";
    entries.Text_Of(MI_Field::PWMMSK) = "f";
    std::vector<int> tx;
    MI_Build_Request(0x80, Drive(C::L, 2.5f), MI_View::User, false, entries, tx);
    EXPECT_EQ(Cells(tx, 1, 2), (std::vector<int>{24, 6}));
    EXPECT_EQ(Cells(tx, 5, 6), (std::vector<int>{0x03, 0xE8}));
    MI_Build_Request(0x80, Drive(C::L, 2.5f), MI_View::Motor, false, entries, tx);
    EXPECT_EQ(tx[1], 0x0F);
}

}  // namespace
