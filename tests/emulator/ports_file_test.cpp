#include "ports_file.h"

#include <gtest/gtest.h>

#include "emulator_options.h"
#include "transaction.h"
#include "transaction_log.h"

TEST(EmulatorPortsFile, MapsCom1AndKeepsEverythingElse) {
    struct Case {
        const char* what;
        QByteArray existing;
        QByteArray expected;
    };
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(With_Com1(c.existing, QStringLiteral("/dev/pts/7")), c.expected) << c.what;
    }
}

TEST(EmulatorOptions, AnalogScriptText) {
    const auto samples = Parse_Analog_Script(QStringLiteral("20, 1000,x300,X5"));
    ASSERT_TRUE(samples.has_value());
    ASSERT_EQ(samples->size(), 4u);
    EXPECT_EQ((*samples)[1].Value, 1000);
    EXPECT_TRUE((*samples)[1].Valid);
    EXPECT_EQ((*samples)[2].Value, 300);
    EXPECT_FALSE((*samples)[2].Valid);
    EXPECT_FALSE((*samples)[3].Valid);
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
    const QByteArray line = Transaction_Json(t, 7);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.contains(R"("request":"redacted")"));
    EXPECT_FALSE(line.contains("04 08 07"));
    EXPECT_TRUE(line.contains(R"("checksum":"good")"));
    EXPECT_TRUE(line.contains(R"("n":7)"));

    t.Carries_Secret = false;
    EXPECT_TRUE(Transaction_Json(t, 8).contains(R"("request":"9a 04 08 07)"));
}
