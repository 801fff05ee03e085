#pragma once

#include <QString>

// The numeric value of a text as the editors read their fields: blanks, tabs
// and line feeds are skipped wherever they stand; the longest leading number
// is taken (sign, digits, one decimal point, exponent); "&H" starts a
// hexadecimal integer; a text without a leading number reads 0.
double Text_Value(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour.
double Round_Half_Even(double value);
long long Round_To_Long(double value);

// Writes a number with one of the patterns "0", "0.00", "0.000", "0.000000",
// "00" and "##0": rounded to that many decimals (halves to even), digits only,
// no thousands separator.
QString Format_Number(double value, const QString& pattern);
// The shortest decimal text of a number written without a pattern.
QString Number_Text(double value);
// The shortest decimal text that reads back as the same float ("2.5" for
// 2.5f), for values the device holds as 32-bit floats.
QString Number_Text_Single(float value);
