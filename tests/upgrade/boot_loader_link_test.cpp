// The boot-loader conversation byte for byte: command frames, answer reads,
// opening the boot loader from either state, and the queries, against the
// emulated device on a virtual parallel port.
#include "upgrade/boot_loader_link.h"

#include "upgrade_fixture.h"

namespace {

// Lets each case write its expected request as a plain list of ints, so it can be compared with
// Request() as a std::vector<int>.
std::vector<int> Ints(std::initializer_list<int> values) {
    return values;
}

}  // namespace

TEST_F(UpgradeLinkTest, CommandFramesAndAnswerReads) {
    Attach('U', true);
    // Each case gives the command, count and text passed to Boot_Build_Command, the count n it
    // returns (-1 for a refused command) and every cell of the request it leaves, with the
    // trailing 0xFF cells included.
    const struct {
        const char* what;
        int command;
        int count;
        // The unlock text is written as two adjacent literals because a hex escape takes every hex
        // digit that follows it, so "\x8A1..." would not end at 0x8A.
        QByteArray text;
        int n;
        std::vector<int> request;
    } cases[] = {
        {"erase", 0x80, 4, "::e", 7, Ints({0x80, 0x3A, 0x3A, 0x65, 0xA7, 0x0D, 0xFF, 0xFF})},
        {"restart", 0x80, 4, "::r", 7, Ints({0x80, 0x3A, 0x3A, 0x72, 0x9A, 0x0D, 0xFF, 0xFF})},
        {"answer read", 0x40, 5, "", 5, Ints({0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"unlock", 0x8A, 0,
         "\x8A"
         "1234567",
         12, Ints({0x8A, 0x8A, '1', '2', '3', '4', '5', '6', '7', 0x80, 0x0D, 0xFF, 0xFF})},
        {"not a command", 0x00, 4, "::e", -1, {}},
    };
    // All cases run in order on one link, and the refused command comes right after the unlock.
    // Its empty expected request therefore shows that a refused build does not leave the earlier
    // cells behind.
    for (const auto& c : cases) {
        EXPECT_EQ(boot->Boot_Build_Command(c.command, c.count, c.text), c.n) << c.what;
        EXPECT_EQ(boot->Request(), c.request) << c.what;
    }
}

TEST_F(UpgradeLinkTest, ABootLoaderIsOpenedWithoutTheUnlock) {
    DeviceModel& model = Attach('U', true);
    ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
    EXPECT_TRUE(model.Boot_Loader().Opened());
    // The device already sits in its boot loader, so no unlock frame is sent.
    EXPECT_EQ(Count_Of(0x8A), 0);
    // Each of the three reads waits 7 ms, and no longer wait comes before them.
    EXPECT_EQ(waits, std::vector<int>({7, 7, 7}));
    // The 5-byte probe, "::z" and its read, the access text and its read.
    ASSERT_EQ(model.Transactions().size(), 5u);
    EXPECT_EQ(model.Transactions()[0].Request, QByteArray(1, 0x40) + QByteArray(5, '\xFF'));
    EXPECT_EQ(Frames()[0], "::z");
    // The read that answers "::z" has eight cells.
    EXPECT_EQ(model.Transactions()[2].Request.size(), 8);
    EXPECT_EQ(model.Transactions()[4].Request.size(), 12);
}

TEST_F(UpgradeLinkTest, TheFirmwareIsUnlockedWithTheCodeWhichIsNeverKept) {
    // Here the firmware runs, so the link must unlock it before it can open the boot loader.
    DeviceModel& model = Attach('M', false);
    ASSERT_TRUE(boot->Boot_Connect(QChar('M')));
    EXPECT_TRUE(model.In_Boot_Loader());
    EXPECT_TRUE(model.Boot_Loader().Opened());
    EXPECT_EQ(Count_Of(0x8A), 1);
    // The 100 ms wait follows the unlock frame, and the three 7 ms reads come after it.
    EXPECT_EQ(waits, std::vector<int>({100, 7, 7, 7}));
    const Transaction& unlock = model.Transactions()[1];
    EXPECT_EQ(unlock.Request.size(), 13);
    EXPECT_TRUE(unlock.Carries_Secret);
    EXPECT_EQ(model.Transactions()[2].Request.size(), 13);  // the 12-byte read
    // Neither code is left in the request.
    QByteArray left;
    // The request cells are turned back into bytes so the code texts can be searched for in them.
    for (int cell : boot->Request()) {
        left.append(static_cast<char>(cell));
    }
    EXPECT_FALSE(left.contains("4871203"));
    EXPECT_FALSE(left.contains("KVLBOOT"));
}

TEST_F(UpgradeLinkTest, OpeningFails) {
    const struct {
        const char* what;
        char letter;
        bool in_boot_loader;
        QChar expected_letter;
        const char* unlock;
        const char* access;
        int unlock_frames;
    } cases[] = {
        {"another letter, not the boot loader", 'M', false, QChar('U'), "4871203", "KVLBOOT", 0},
        {"no letter known and the firmware runs", 'U', false, QChar(), "4871203", "KVLBOOT", 0},
        {"wrong unlock code", 'U', false, QChar('U'), "4871204", "KVLBOOT", 1},
        {"wrong access text", 'U', true, QChar('U'), "4871203", "KVLBOOX", 0},
    };
    // The codes are set before Attach so that each fresh device uses them. A wrong unlock code
    // still costs one unlock frame. A wrong access text costs none, because that device starts in
    // its boot loader.
    for (const auto& c : cases) {
        codes.Unlock_Code = QLatin1String(c.unlock);
        codes.Access_Text = QLatin1String(c.access);
        DeviceModel& model = Attach(c.letter, c.in_boot_loader);
        EXPECT_FALSE(boot->Boot_Connect(c.expected_letter)) << c.what;
        EXPECT_FALSE(model.Boot_Loader().Opened()) << c.what;
        EXPECT_EQ(Count_Of(0x8A), c.unlock_frames) << c.what;
    }
    // With no slave on the port nothing answers, so opening fails.
    port_io.Attach_Slave(nullptr);
    EXPECT_FALSE(boot->Boot_Connect(QChar('U'))) << "no device";
}

TEST_F(UpgradeLinkTest, QueryReadsVersionSerialAndTypeNumber) {
    DeviceIdentity id = Boot_Identity('U', true);
    Attach(id);
    ASSERT_TRUE(boot->Boot_Connect(QChar('U')));
    // Clearing the waits here means only the query's own waits are counted below.
    waits.clear();
    const std::optional<BootDeviceInfo> info = boot->Boot_Query();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Installed_Version, "3.1.05");
    EXPECT_EQ(info->Serial_Number, "998877");
    EXPECT_EQ(info->Type_Number, "G2");
    EXPECT_EQ(Frames(), std::vector<QByteArray>({"::z", "::v", "::c", "::s"}));
    // Six waits of 7 ms are made for the three query frames; Frames() still holds the "::z" sent
    // while opening.
    EXPECT_EQ(waits, std::vector<int>(6, 7));
    const auto& t = device->Transactions();
    EXPECT_EQ(t[t.size() - 1].Request.size(), 21);  // "::s": a 20-byte read
    EXPECT_EQ(t[t.size() - 3].Request.size(), 29);  // "::c": a 28-byte read

    // No firmware, no serial number.
    id.No_Firmware = true;
    id.Serial.clear();
    id.Type_Number = QStringLiteral("A1");
    Attach(id);
    // An empty letter opens this device because it is already in its boot loader. OpeningFails
    // shows the same empty letter failing when the firmware runs.
    ASSERT_TRUE(boot->Boot_Connect(QChar()));
    const std::optional<BootDeviceInfo> blank = boot->Boot_Query();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->Installed_Version, "");
    EXPECT_EQ(blank->Serial_Number, "");
    EXPECT_EQ(blank->Type_Number, "A1");
}

TEST_F(UpgradeLinkTest, QueryOfABootLoaderNotOpenedFails) {
    Attach('U', true);
    // When the boot loader was not opened, the query stops after its first frame.
    EXPECT_FALSE(boot->Boot_Query());
    EXPECT_EQ(Frames(), std::vector<QByteArray>({"::v"}));
}

TEST_F(UpgradeLinkTest, RestartRunsTheInstalledFirmware) {
    DeviceModel& model = Attach('U', true);
    boot->Boot_Restart();
    EXPECT_FALSE(model.In_Boot_Loader());
    // The restart that is answered waits 3000 ms once.
    EXPECT_EQ(waits, std::vector<int>({3000}));
    boot->Boot_Restart();  // the firmware does not answer "$": no wait
    EXPECT_EQ(waits, std::vector<int>({3000}));
}

// The first byte gives two digits and the second byte gives a two-digit hex field. For example,
// 0x31 0x05 reads "3.1.05". A first byte of 0xFF gives nothing, and a second byte of 0xFF drops
// the last field.
TEST(BootReplyText, VersionReplyText) {
    const struct {
        int first, second;
        const char* text;
    } cases[] = {
        {0x31, 0x05, "3.1.05"}, {0xFF, 0x05, ""},       {0x31, 0xFF, "3.1"},
        {0x20, 0x00, "2.0.00"}, {0x31, 0x10, "3.1.10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Version_Reply_Text(c.first, c.second), QLatin1String(c.text))
            << c.first << " " << c.second;
    }
}

TEST(BootReplyText, PrintableTextAndSerialSplit) {
    // The explicit size of 9 cuts the literal before its last blank. The expected "12 34" shows
    // 0x7F between the digits turned into a blank, and the leading 0x01, the 0xFF and the blanks
    // at both ends dropped.
    EXPECT_EQ(Printable_Text(QByteArray("\x01 12\x7F"
                                        "34\xFF  ",
                                        9)),
              "12 34");
    EXPECT_EQ(Printable_Text(QByteArray("\xFF\xFF")), "");
    QString serial, type_number;
    // The 15 characters are "1234", nine blanks and "A1", padded with 0xFF.
    Split_Serial_Text(QByteArray("1234         A1\xFF\xFF\xFF\xFF\xFF\xFF"), serial, type_number);
    EXPECT_EQ(serial, "1234");
    EXPECT_EQ(type_number, "A1");
    // Without a serial number the type number stays the type number.
    Split_Serial_Text(QByteArray("             A1\xFF\xFF"), serial, type_number);
    EXPECT_EQ(serial, "");
    EXPECT_EQ(type_number, "A1");
}
