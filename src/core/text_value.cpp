/*
 * Converts between text and numbers for the settings. Text_Value reads a number from text after
 * removing blanks, tabs and line feeds, either as &H hex or as the longest leading decimal, and
 * gives 0 where no digits lead. Round_Half_Even and Round_To_Long round ties to the even integer,
 * and Round_To_Long saturates at the long long range. Format_Number writes a value with a
 * pattern's decimals and least integer digits. Number_Text gives the shortest digits that read
 * back to the same value, in E notation for very large and very small magnitudes.
 */
#include "core/text_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool Is_Skipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool Is_Digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Gives -1 for any character that is not a hex digit, which makes Hex_Value stop there.
int Hex_Digit(QChar c) {
    if (Is_Digit(c)) {
        return c.unicode() - u'0';
    }
    const char16_t lower = c.toLower().unicode();
    if (lower >= u'a' && lower <= u'f') {
        return lower - u'a' + 10;
    }
    return -1;
}

// The characters of the text with blanks, tabs and line feeds removed.
QString Without_Skipped(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!Is_Skipped(c)) {
            kept.append(c);
        }
    }
    return kept;
}

// Reads hex digits up to the first other character: "1F" gives 31 and "Z" gives 0. No sign is
// read, and the sum is a double, so very long inputs lose low digits rather than wrap.
double Hex_Value(const QString& digits_text) {
    double value = 0;
    for (QChar c : digits_text) {
        const int digit = Hex_Digit(c);
        if (digit < 0) {
            break;
        }
        value = value * 16 + digit;
    }
    return value;
}

// The longest leading decimal number: sign, digits, one point, exponent.
double Decimal_Value(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    // A sign with no digits after it reaches the any_digit check and gives 0.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string mantissa;
    long long integer_digits = 0;
    bool seen_point = false;
    bool any_digit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (Is_Digit(c)) {
            any_digit = true;
            mantissa.push_back(static_cast<char>(c.unicode()));
            if (!seen_point) {
                ++integer_digits;
            }
        } else if (c == u'.' && !seen_point) {
            seen_point = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    if (!any_digit) {
        return 0;
    }
    long long exponent = 0;
    // An 'e' without digits after it is not part of the number: "5e" and "5e+" read as 5, because
    // exponent stays 0.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool exponent_negative = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            exponent_negative = text[j] == u'-';
            ++j;
        }
        if (j < text.size() && Is_Digit(text[j])) {
            for (; j < text.size() && Is_Digit(text[j]); ++j) {
                // Once exponent reaches 100000, further digits are read past but not added, so it
                // stays below 1000000 and the sum below cannot overflow.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                }
            }
            if (exponent_negative) {
                exponent = -exponent;
            }
        }
    }
    // The sign is left out and applied at the end: "-1.5E2x" becomes "1.5e2" here and returns
    // -150.
    std::string number = mantissa;
    number.push_back('e');
    number.append(std::to_string(exponent));
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the magnitude decides.
        value = (exponent + integer_digits > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double Text_Value(const QString& text) {
    const QString kept = Without_Skipped(text);
    // Skipped characters are removed first, so "& H10" also reads as hex 16.
    if (kept.size() >= 2 && kept[0] == u'&' && (kept[1] == u'H' || kept[1] == u'h')) {
        return Hex_Value(kept.mid(2));
    }
    return Decimal_Value(kept);
}

double Round_Half_Even(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double lower = std::floor(value);
    const double fraction = value - lower;
    // floor keeps the fraction non-negative for negative values too: -2.5 has lower -3 and
    // fraction 0.5.
    if (fraction < 0.5) {
        return lower;
    }
    if (fraction > 0.5) {
        return lower + 1;
    }
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

long long Round_To_Long(double value) {
    // NaN maps to 0; infinities pass Round_Half_Even unchanged and are caught by the limits below.
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = Round_Half_Even(value);
    constexpr double limit = 9223372036854775807.0;  // 2^63
    // 2^63 itself does not fit in a long long, so the test is >=; -2^63 does fit, so the lower
    // test is strict.
    if (rounded >= limit) {
        return std::numeric_limits<long long>::max();
    }
    if (rounded < -limit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(rounded);
}

QString Format_Number(double value, const QString& pattern) {
    // The pattern gives the least number of integer digits ("0"s before the
    // point) and the number of decimals ("0"s after it).
    const qsizetype point = pattern.indexOf(u'.');
    // Only '0's count toward the integer digits, so "#0.00" asks for at least one integer digit
    // and two decimals; there is always at least one.
    const QString integer_part = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const int least_digits = std::max<int>(1, static_cast<int>(integer_part.count(u'0')));

    if (!std::isfinite(value)) {
        // Infinity and NaN are written as 0 in the pattern's form.
        value = 0;
    }
    char buffer[400];
    // to_chars rounds the exact binary value; exact halves go to even.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) {
        // This is reached only when the fixed text overflows the 400-byte buffer; the shortest
        // form is written instead.
        return Number_Text(value);
    }
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);

    bool negative = text.startsWith(u'-');
    if (negative) {
        text.remove(0, 1);
    }
    // A value that rounds to zero is written without a sign.
    bool all_zero = true;
    // -0.004 with two decimals gives "-0.00", which is written as "0.00".
    for (QChar c : text) {
        if (Is_Digit(c) && c != u'0') {
            all_zero = false;
        }
    }
    if (all_zero) {
        negative = false;
    }
    const qsizetype integer_length = text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.');
    if (integer_length < least_digits) {
        // With pattern "000.0", 5.25 becomes "5.2" and then "005.2".
        text.prepend(QString(least_digits - integer_length, u'0'));
    }
    return negative ? u'-' + text : text;
}

namespace {

// Lays out the shortest digits that a scientific to_chars gave, in fixed
// notation for ordinary magnitudes and as "1.5E+20" otherwise.
QString Lay_Out_Shortest(const char* begin, const char* end) {
    std::string scientific(begin, end);
    bool negative = false;
    if (!scientific.empty() && scientific[0] == '-') {
        negative = true;
        scientific.erase(0, 1);
    }
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos) {
        return QString::fromStdString(scientific);  // inf, nan
    }
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // The exponent is the power of ten of the first digit: "1.5e+20" gives digits "15" and
    // exponent 20.
    const int exponent = std::stoi(scientific.substr(e + 1));
    // Zero of either sign is written as "0".
    if (digits == "0") {
        return QStringLiteral("0");
    }
    // Built by appending: a literal added in front of a string makes GCC 12
    // warn (-Wrestrict) about a copy that cannot overlap.
    std::string out;
    if (negative) {
        out.push_back('-');
    }
    // E notation is used from 1e15 up and below 1e-6: 1.5e20 gives "1.5E+20", and 2e-7 gives
    // "2E-07".
    if (exponent >= 15 || exponent < -6) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.append(exponent < 0 ? "E-" : "E+");
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out.push_back('0');
        }
        out.append(std::to_string(magnitude));
    } else if (exponent < 0) {
        // 1.5e-3 gives "0.", then two zeros, then "15": "0.0015".
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    } else {
        const std::size_t integer_length = static_cast<std::size_t>(exponent) + 1;
        // 1.2e4 has digits "12" and five integer places, so it is padded to "12000"; 1.25e0 is
        // split into "1.25".
        if (digits.size() <= integer_length) {
            out.append(digits);
            out.append(integer_length - digits.size(), '0');
        } else {
            out.append(digits, 0, integer_length);
            out.push_back('.');
            out.append(digits, integer_length);
        }
    }
    return QString::fromStdString(out);
}

}  // namespace

// The shortest digits that read back to the same double, laid out by Lay_Out_Shortest.
QString Number_Text(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Lay_Out_Shortest(buffer, result.ptr);
}

// The float overload gives the shortest digits for a float, so 0.1f is written "0.1" rather than
// with the longer digits of its double value.
QString Number_Text_Single(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Lay_Out_Shortest(buffer, result.ptr);
}
