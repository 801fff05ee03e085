/*
 * Checks the number helpers. Text_Value parses text, Round_Half_Even and Round_To_Long round,
 * Format_Number fills a digit pattern and Number_Text writes the shortest form. The rounding test
 * feeds Text_Value output into the rounding calls, so a parsing change can show up there too.
 */
#include "core/text_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TextCase {
    const char* text;
    double value;
};

TEST(CoreTextValue, ReadsTheLongestLeadingNumber) {
    // Blanks, tabs and newlines are skipped even inside the number, so 1 2 3 reads 123 and 4 e 2
    // reads 400. Parsing stops at a second point or a comma. An incomplete exponent is dropped, so
    // 1e reads 1. &H starts hex, blanks may surround it, and no sign may follow it.
    const TextCase cases[] = {
        {"", 0},        {"abc", 0},         {"12", 12},        {"  12  ", 12},
        {"1 2 3", 123}, {"\t-\n4.5", -4.5}, {"+7", 7},         {"-.5", -0.5},
        {".", 0},       {"-", 0},           {"3.14.15", 3.14}, {"12abc", 12},
        {"1e3", 1000},  {"1E-2", 0.01},     {"2.5e+1x", 25},   {"1e", 1},
        {"1e+", 1},     {"4 e 2", 400},     {"--5", 0},        {"5-3", 5},
        {"1,5", 1},     {"\r5", 0},  // a carriage return is not skipped
        {"&H1F", 31},   {"&hff", 255},      {" & H 10", 16},   {"&H", 0},
        {"&HG1", 0},    {"&HFFFF", 65535},  {"&H-1", 0},       {"H10", 0},
    };
    for (const TextCase& c : cases) {
        EXPECT_DOUBLE_EQ(Text_Value(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    }
}

TEST(CoreTextValue, OutOfRangeExponentsSaturate) {
    // Exponents too large give infinities and too small give 0. A zero mantissa gives 0 whatever
    // the exponent.
    EXPECT_EQ(Text_Value("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Text_Value("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Text_Value("1e-999"), 0.0);
    EXPECT_EQ(Text_Value("0e999999999999"), 0.0);
    EXPECT_EQ(Text_Value("0.001e-330"), 0.0);
}

TEST(CoreRounding, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even neighbour; 2.4999 and 2.5001 round normally.
    const TextCase cases[] = {
        {"0.5", 0},   {"1.5", 2},    {"2.5", 2},    {"3.5", 4},   {"-0.5", 0}, {"-1.5", -2},
        {"-2.5", -2}, {"2.4999", 2}, {"2.5001", 3}, {"-2.6", -3}, {"7", 7},    {"1e15", 1e15},
    };
    for (const TextCase& c : cases) {
        const double value = Text_Value(QString::fromLatin1(c.text));
        EXPECT_EQ(Round_Half_Even(value), c.value) << c.text;
        EXPECT_EQ(static_cast<double>(Round_To_Long(value)), c.value) << c.text;
    }
    // NaN gives 0, and values beyond long long clamp to its limits.
    EXPECT_EQ(Round_To_Long(std::nan("")), 0);
    EXPECT_EQ(Round_To_Long(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(Round_To_Long(-1e300), std::numeric_limits<long long>::min());
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(CoreFormatNumber, WritesThePatterns) {
    // Halves round to even on the double's exact value, so 0.125 gives 0.12. Leading zeros set a
    // minimum digit count, and # adds none. A result that rounds to zero loses its minus sign, and
    // NaN prints as zero.
    const FormatCase cases[] = {
        {2.5, "0", "2"},
        {3.5, "0", "4"},
        {-2.5, "0", "-2"},
        {-0.4, "0", "0"},
        {1234567, "0", "1234567"},
        {0.125, "0.00", "0.12"},
        {0.375, "0.00", "0.38"},
        {2.675, "0.00", "2.67"},  // the double is just below 2.675
        {1, "0.00", "1.00"},
        {-0.001, "0.00", "0.00"},
        {-1.234, "0.00", "-1.23"},
        {0.0005, "0.000", "0.001"},  // the double is just above 0.0005
        {1.0 / 3, "0.000", "0.333"},
        {12.3456789, "0.000000", "12.345679"},
        {0, "0.000000", "0.000000"},
        {5, "00", "05"},
        {-5, "00", "-05"},
        {123, "00", "123"},
        {0.4, "00", "00"},
        {0, "##0", "0"},
        {7.5, "##0", "8"},
        {1000, "##0", "1000"},
        {std::nan(""), "0.00", "0.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format_Number(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.text))
            << c.value << " with " << c.pattern;
    }
}

TEST(CoreNumberText, WritesTheShortestText) {
    // Small or large values switch to E notation with a sign and two exponent digits. A float
    // widened to double shows all its digits.
    const FormatCase cases[] = {
        {2.5, "", "2.5"},
        {3, "", "3"},
        {-3, "", "-3"},
        {0, "", "0"},
        {-0.0, "", "0"},
        {0.1, "", "0.1"},
        {100, "", "100"},
        {123456.75, "", "123456.75"},
        {0.0001, "", "0.0001"},
        {0.000001, "", "0.000001"},
        {1.5e-7, "", "1.5E-07"},
        {1e20, "", "1E+20"},
        {-2.25e21, "", "-2.25E+21"},
        {static_cast<double>(0.1f), "", "0.10000000149011612"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Number_Text(c.value), QString::fromLatin1(c.text)) << c.value;
    }
    EXPECT_EQ(Number_Text_Single(2.5f), "2.5");
    EXPECT_EQ(Number_Text_Single(0.1f), "0.1");
    EXPECT_EQ(Number_Text_Single(3.3f), "3.3");
    EXPECT_EQ(Number_Text_Single(static_cast<float>(Text_Value("2.51"))), "2.51");
}

}  // namespace
