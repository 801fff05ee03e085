// --late-once: its text, and the one answer the bridge holds back.
#include "late_option.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <utility>

#include "option_line.h"

// Both numbers may be decimal or 0x hexadecimal, and spaces around either number are ignored.
// 600000 milliseconds is still accepted.
TEST(EmulatorLateOption, ReadsTransactionAndDelay) {
    struct Case {
        const char* text;
        std::int64_t transaction;
        int ms;
    };
    const Case cases[] = {
        {"40:600", 40, 600},     {"1:1", 1, 1},         {"0x10:0x100", 16, 256},
        {"7:600000", 7, 600000}, {" 3 : 250 ", 3, 250},
    };
    for (const Case& c : cases) {
        QString error;
        const auto late = Parse_Late_Answer(QString::fromLatin1(c.text), error);
        ASSERT_TRUE(late) << c.text << ": " << error.toStdString();
        EXPECT_EQ(late->Transaction_Number, c.transaction) << c.text;
        EXPECT_EQ(late->Late_Ms, c.ms) << c.text;
    }
}

// Each refusal names the part that failed. Text with no colon gets the format. A T that is 0,
// negative, empty or not a number gets its lower bound. An MS that is 0, above 600000, empty,
// negative, fractional or followed by a further field gets its range.
TEST(EmulatorLateOption, RefusesWhatItCannotRead) {
    // text | what the message names
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected T:MS"},
        {"40", "expected T:MS"},
        {"40=600", "expected T:MS"},
        {"0:600", "T counts from 1"},
        {"-2:600", "T counts from 1"},
        {":600", "T counts from 1"},
        {"x:600", "T counts from 1"},
        {"40:0", "MS is a number of milliseconds 1..600000"},
        {"40:600001", "MS is a number of milliseconds 1..600000"},
        {"40:", "MS is a number of milliseconds 1..600000"},
        {"40:-5", "MS is a number of milliseconds 1..600000"},
        {"40:1.5", "MS is a number of milliseconds 1..600000"},
        {"40:600:2", "MS is a number of milliseconds 1..600000"},
    };
    for (const auto& [text, message] : cases) {
        QString error;
        EXPECT_FALSE(Parse_Late_Answer(QString::fromLatin1(text), error)) << text;
        EXPECT_TRUE(error.contains(QString::fromLatin1(message)))
            << text << ": " << error.toStdString();
        // The message opens with the option name and then the text exactly as given.
        EXPECT_TRUE(error.startsWith(QStringLiteral("--late-once ") + QString::fromLatin1(text)))
            << error.toStdString();
    }
}

TEST(EmulatorLateOption, RepeatableOnTheCommandLine) {
    EmulatorOptions options;
    QString error;
    // The option works both as a separate argument and with =, and each use adds one entry in
    // order.
    ASSERT_TRUE(Read_Options({QStringLiteral("--late-once"), QStringLiteral("40:600"),
                              QStringLiteral("--late-once=41:10000")},
                             options, error))
        << error.toStdString();
    ASSERT_EQ(options.Late_Answers.size(), 2u);
    EXPECT_EQ(options.Late_Answers[0].Transaction_Number, 40);
    EXPECT_EQ(options.Late_Answers[1].Late_Ms, 10000);

    // Reading an empty command line into the same options object empties Late_Answers, so each
    // read replaces the list rather than adding to it.
    ASSERT_TRUE(Read_Options({}, options, error));
    EXPECT_TRUE(options.Late_Answers.empty());

    // 0x28 is 40, so naming the same transaction twice is refused even when the second use is
    // written in another notation.
    const std::pair<QStringList, const char*> refused[] = {
        {{QStringLiteral("--late-once"), QStringLiteral("40:0")}, "1..600000"},
        {{QStringLiteral("--late-once"), QStringLiteral("40:600"), QStringLiteral("--late-once"),
          QStringLiteral("0x28:20")},
         "already late"},
    };
    for (const auto& [arguments, message] : refused) {
        EXPECT_FALSE(Read_Options(arguments, options, error)) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(message))) << error.toStdString();
    }
}
