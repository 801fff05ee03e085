#pragma once

#include <QString>
#include <cmath>
#include <cstdint>

// The numeric value of a text as the editors read their fields: blanks, tabs
// and line feeds are skipped wherever they stand; the longest leading number
// is taken (sign, digits, one decimal point, exponent); "&H" starts a
// hexadecimal integer; a text without a leading number reads 0.
double Text_Value(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour.
double Round_Half_Even(double value);
long long Round_To_Long(double value);

// Whole numbers as the editors make them: rounded, halves to the even
// neighbour, kept inside the 64-bit range (a text can hold any number).
inline std::int64_t Whole_Number(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = Round_Half_Even(value);
    if (rounded >= 9.2e18) {
        return INT64_C(9200000000000000000);
    }
    if (rounded <= -9.2e18) {
        return -INT64_C(9200000000000000000);
    }
    return static_cast<std::int64_t>(rounded);
}

// Writes a number with one of the patterns "0", "0.00", "0.000", "0.000000",
// "00" and "##0": rounded to that many decimals (halves to even), digits only,
// no thousands separator.
QString Format_Number(double value, const QString& pattern);
// The shortest decimal text of a number written without a pattern.
QString Number_Text(double value);
// The shortest decimal text that reads back as the same float ("2.5" for
// 2.5f), for values the device holds as 32-bit floats.
QString Number_Text_Single(float value);
