// --spoil-once: its text, and the one byte of the one transaction it spoils.
#include "spoil_option.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "emulator_options.h"
#include "exchange.h"
#include "option_line.h"
#include "transaction_log.h"

namespace {

// Builds an emulated device through Make_Device, so spoils reach it only the way the emulator's
// options carry them. A failed build is reported with Make_Device's error text but the null
// pointer is still returned, so callers must check it, as the spoiling test does before it
// exchanges anything.
std::unique_ptr<DeviceModel> Device(char letter, const std::vector<ReplySpoil>& spoils) {
    EmulatorOptions options;
    options.Letter = letter;
    options.Spoils = spoils;
    QString error;
    auto device = Make_Device(options, QStringLiteral("4871203"), QStringLiteral("KVLBOOT"), error);
    EXPECT_TRUE(device) << error.toStdString();
    return device;
}

}  // namespace

TEST(EmulatorSpoilOption, ReadsTransactionPositionAndValue) {
    struct Case {
        const char* text;
        std::int64_t transaction;
        int position;
        int value;
    };
    // The forms accepted are decimal, 0x or 0X hex, one quoted Latin-1 character (even the quote
    // itself, as in '''), and spaces around V. T and P take the same number forms, so 0x10:010 is
    // transaction 16, position 10.
    const Case cases[] = {
        {"1:1=77", 1, 1, 77},       {"4:2=0x20", 4, 2, 0x20},      {"2:1='L'", 2, 1, 'L'},
        {"3:0=0", 3, 0, 0},         {"12:254=0XFF", 12, 254, 255}, {"2:3=' '", 2, 3, ' '},
        {"2:3='''", 2, 3, '\''},    {"0x10:010=010", 16, 10, 10},  // a leading 0 is not octal
        {"2:1= 0x4d ", 2, 1, 0x4D},
    };
    for (const Case& c : cases) {
        QString error;
        const auto spoil = Parse_Spoil(QString::fromLatin1(c.text), error);
        ASSERT_TRUE(spoil) << c.text << ": " << error.toStdString();
        EXPECT_EQ(spoil->Transaction_Number, c.transaction) << c.text;
        EXPECT_EQ(spoil->Position, c.position) << c.text;
        EXPECT_EQ(spoil->Value, c.value) << c.text;
    }
}

// Each refusal must name the part that failed, and the whole message must begin with "--spoil-once
// " followed by the text as given. A text without the T:P=V shape, such as "2=1:5", is refused
// before any number in it is read.
TEST(EmulatorSpoilOption, RefusesWhatItCannotRead) {
    // text | what the message names
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected T:P=V"},
        {"2:1", "expected T:P=V"},
        {"2=1:5", "expected T:P=V"},
        {"21=5", "expected T:P=V"},
        {"0:1=5", "T counts from 1"},
        {"-1:1=5", "T counts from 1"},
        {"x:1=5", "T counts from 1"},
        {":1=5", "T counts from 1"},
        {"2:255=5", "P is a number 0..254"},
        {"2:-1=5", "P is a number 0..254"},
        {"2:=5", "P is a number 0..254"},
        {"2:1=256", "V is a number 0..255"},
        {"2:1=-1", "V is a number 0..255"},
        {"2:1=", "V is a number 0..255"},
        {"2:1=0x", "V is a number 0..255"},
        {"2:1=0x1FF", "V is a number 0..255"},
        {"2:1=L", "V is a number 0..255"},
        {"2:1='LM'", "V is a number 0..255"},
        {"2:1=''", "V is a number 0..255"},
        {"2:1='L", "V is a number 0..255"},
        {"2:1=12a", "V is a number 0..255"},
    };
    for (const auto& [text, message] : cases) {
        QString error;
        EXPECT_FALSE(Parse_Spoil(QString::fromLatin1(text), error)) << text;
        EXPECT_TRUE(error.contains(QString::fromLatin1(message)))
            << text << ": " << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("--spoil-once ") + QString::fromLatin1(text)))
            << error.toStdString();
    }
    // A character beyond Latin-1 has no byte.
    QString error;
    // Only the result is checked here, not the message.
    EXPECT_FALSE(Parse_Spoil(QStringLiteral("2:1='\u20AC'"), error));
}

// The option is accepted both as a separate argument and joined by "=", and the spoils keep their
// command-line order.
TEST(EmulatorSpoilOption, RepeatableOnTheCommandLine) {
    EmulatorOptions options;
    QString error;
    ASSERT_TRUE(Read_Options({QStringLiteral("--spoil-once"), QStringLiteral("2:1='M'"),
                              QStringLiteral("--spoil-once=2:2=0x20"),
                              QStringLiteral("--spoil-once"), QStringLiteral("1:1=85")},
                             options, error))
        << error.toStdString();
    ASSERT_EQ(options.Spoils.size(), 3u);
    EXPECT_EQ(options.Spoils[0].Value, 'M');
    EXPECT_EQ(options.Spoils[1].Position, 2);
    EXPECT_EQ(options.Spoils[2].Transaction_Number, 1);

    // Reading an empty argument list leaves no spoils, so Read_Options starts the list afresh and
    // does not append to what the options held.
    ASSERT_TRUE(Read_Options({}, options, error));
    EXPECT_TRUE(options.Spoils.empty());

    // In the second case 0x2 and 2 name the same transaction, so the duplicate is caught only
    // after both numbers are converted.
    const std::pair<QStringList, const char*> refused[] = {
        {{QStringLiteral("--spoil-once"), QStringLiteral("2:1=300")}, "V is a number 0..255"},
        {{QStringLiteral("--spoil-once"), QStringLiteral("2:1=5"), QStringLiteral("--spoil-once"),
          QStringLiteral("0x2:1='M'")},
         "already spoiled"},
    };
    for (const auto& [arguments, message] : refused) {
        EXPECT_FALSE(Read_Options(arguments, options, error)) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(message))) << error.toStdString();
    }
}

// Each case runs the same reads on a clean and on a spoiled device: the
// replies differ in exactly the chosen bytes, and only the transactions that
// carry one are marked spoiled in the log.
TEST(EmulatorSpoilOption, SpoilsExactlyTheChosenBytesOnce) {
    struct Case {
        const char* what;
        char letter;
        std::vector<ReplySpoil> spoils;
        std::vector<QByteArray> requests;
        std::set<std::pair<int, int>> spoiled;  // (transaction, position) from 1 and 0
    };
    // Four identical reads, so a difference between the two devices can come only from a spoil.
    const std::vector<QByteArray> four_reads(4, Read(0x40, 10));
    const Case cases[] = {
        {"the letter of the first", 'U', {{1, 1, 'M'}}, four_reads, {{1, 1}}},
        {"a version byte of the fourth", 'U', {{4, 2, 0x20}}, four_reads, {{4, 2}}},
        {"the byte with the command byte", 'M', {{2, 0, 0x55}}, four_reads, {{2, 0}}},
        {"two bytes of one, one of another",
         'M',
         {{3, 1, 'L'}, {3, 3, 0x99}, {1, 2, 0x12}},
         four_reads,
         {{3, 1}, {3, 3}, {1, 2}}},
        {"past the last transaction", 'U', {{5, 1, 'M'}}, four_reads, {}},
        {"a transaction shorter than the position passes, the next is not hit",
         'U',
         {{2, 9, 0}},
         {Read(0x40, 10), Read(0x40, 4), Read(0x40, 10), Read(0x40, 10)},
         {}},
        {"the boot loader's answers count too",
         'U',
         {{2, 1, 'M'}},
         [] {
             // The unlock request is sealed and sent first. It takes transaction 1, which shows
             // that boot-loader answers are counted and pushes the spoiled read to transaction 2.
             QByteArray unlock = Bytes({0x9A, 4, 8, 7, 1, 2, 0, 3, 0, 0, 0});
             Seal(unlock, 9);
             return std::vector<QByteArray>{unlock, Read(0x40, 10), Read(0x40, 10)};
         }(),
         {{2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clean = Device(c.letter, {});
        auto spoiled = Device(c.letter, c.spoils);
        ASSERT_TRUE(clean && spoiled);
        std::set<std::pair<int, int>> differing;
        // The same request goes to both devices in turn. The sizes must match, because a spoil
        // replaces a byte and never adds or drops one.
        for (std::size_t t = 0; t < c.requests.size(); ++t) {
            const QByteArray want = Exchange(*clean, c.requests[t]);
            const QByteArray got = Exchange(*spoiled, c.requests[t]);
            ASSERT_EQ(got.size(), want.size());
            for (int p = 0; p < got.size(); ++p) {
                if (got[p] == want[p]) {
                    continue;
                }
                // Transactions are numbered from 1 and positions from 0, the same numbering the
                // spoils use.
                const auto at = std::pair{static_cast<int>(t) + 1, p};
                differing.insert(at);
                // A differing byte that one of the spoils names must hold that spoil's value.
                for (const ReplySpoil& spoil : c.spoils) {
                    if (spoil.Transaction_Number == at.first && spoil.Position == p) {
                        EXPECT_EQ(At(got, p), spoil.Value) << "transaction " << at.first;
                    }
                }
            }
            // The log holds the reply as it went out.
            const Transaction& logged = spoiled->Transactions()[t];
            EXPECT_EQ(logged.Reply, got);
            // A transaction counts as hit when any expected (transaction, position) pair names it.
            // Only those transactions may carry the log's spoiled mark and "spoiled":true in their
            // JSON.
            const bool hit = std::ranges::any_of(
                c.spoiled, [&](const auto& s) { return s.first == static_cast<int>(t) + 1; });
            EXPECT_EQ(logged.Spoiled, hit) << "transaction " << t + 1;
            EXPECT_EQ(Transaction_Json(logged, 1).contains(R"("spoiled":true)"), hit);
            // The logged reply appears in the JSON as space-separated hex.
            EXPECT_TRUE(Transaction_Json(logged, 1).contains(got.toHex(' ')));
        }
        // Set equality checks both directions: every chosen byte changed, and no other byte did.
        EXPECT_EQ(differing, c.spoiled);
    }
}
