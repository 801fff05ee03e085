/*
 * Reads, checks and builds Intel HEX record lines by 1-based character position: every field is
 * cut out with Positions and valued with Hex_Value. Check_Record_Line judges a whole line as it
 * stands. Select_For_Send decides line by line during the send pass, carrying the segment flag
 * from call to call through its reference argument. Fix_Record_Checksum, Serial_Record_Data and
 * Fit_Serial_And_Type build the serial-number record that the upgrade writes itself.
 */
#include "upgrade/hex_record.h"

#include <algorithm>
#include <cmath>

namespace {

bool Is_Hex_Digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

QByteArray Two_Hex_Digits(int value) {
    // Keeps only the low byte and pads to two upper-case digits: 10 gives "0A", 300 gives "2C".
    return QByteArray::number(value & 0xFF, 16).toUpper().rightJustified(2, '0');
}

QString Printable(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        // Keeps the printable ASCII range 0x20..0x7E, so a space stays a space.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

}  // namespace

std::int64_t Hex_Value(const QByteArray& text) {
    const QByteArray upper = text.toUpper();
    double sum = 0;
    double weight = 1;
    // Works from the last character. For "1F", F adds (70 - 55) x 1 = 15 and '1' adds (49 - 48) x
    // 16 = 16, giving 31.
    for (qsizetype k = upper.size() - 1; k >= 0; --k) {
        const int code = static_cast<unsigned char>(upper[k]);
        sum += (code <= 64 ? code - 48 : code - 55) * weight;
        weight *= 16;
    }
    // The sum is built in a double, so long texts cannot overflow during the loop. Anything near
    // or past the int64 range, infinity included through the negated comparison, gives 0 instead
    // of an out-of-range llround.
    if (!(std::fabs(sum) < 9.2e18)) {
        return 0;  // too long to mean anything
    }
    return std::llround(sum);
}

QByteArray Positions(const QByteArray& line, int first, int count) {
    // Position 0, a negative position or one past the end gives an empty text. mid clips count to
    // the characters that are left.
    if (first < 1 || first > line.size()) {
        return {};
    }
    return line.mid(first - 1, count);
}

SerialAndType Fit_Serial_And_Type(const QString& serial, const QString& type_number) {
    SerialAndType fit{Printable(serial), Printable(type_number)};
    const qsizetype over = fit.Serial.size() + fit.Type_Number.size() - hex::Serial_Length;
    // Example: a 12-character serial with a 5-character type is 2 over, so the serial loses 2 and
    // the type may keep 15 - 10 = 5. With a 3-character serial and a 20-character type, the serial
    // goes entirely and the type is cut to 15.
    if (over > 0) {
        fit.Serial.chop(std::min(over, fit.Serial.size()));
        fit.Type_Number.truncate(hex::Serial_Length - fit.Serial.size());
    }
    return fit;
}

QByteArray Serial_Record_Data(const QString& serial, const QString& type_number) {
    const SerialAndType fit = Fit_Serial_And_Type(serial, type_number);
    // Never negative, because the fit keeps the two texts at 15 characters or fewer together.
    const qsizetype blanks = hex::Serial_Length - fit.Serial.size() - fit.Type_Number.size();
    const QByteArray text =
        fit.Serial.toLatin1() + QByteArray(blanks, ' ') + fit.Type_Number.toLatin1();
    QByteArray data;
    for (char c : text) {
        data += Two_Hex_Digits(static_cast<unsigned char>(c));
    }
    // Fifteen characters give 30 digits, and "00" makes 32. Fix_Record_Checksum later replaces
    // those two zeros.
    data += "00";
    return data.leftJustified(32, 'F');
}

QByteArray Fix_Record_Checksum(const QByteArray& record) {
    if (record.size() < 3) {
        return record;
    }
    int sum = 0;
    // Pairs at positions 2-3, 4-5, ... while the pair ends at least two
    // characters before the end.
    for (int first = 2; first + 1 <= record.size() - 2; first += 2) {
        sum += static_cast<int>(Hex_Value(Positions(record, first, 2)) & 0xFF);
    }
    return record.left(record.size() - 2) + Two_Hex_Digits((256 - sum % 256) % 256);
}

SendStep Select_For_Send(const QByteArray& line, bool& upper_segment) {
    SendStep step;
    const auto type = Hex_Value(Positions(line, 8, 2));
    if (type == hex::Segment) {
        // Anything but a literal "0" at position 10 selects the upper segment. Check_Record_Line
        // admits only segments 0000 and 1000.
        upper_segment = Positions(line, 10, 1) != "0";
        step.Send = true;
        return step;
    }
    if (type == hex::End_Of_File) {
        step.End = true;
        return step;
    }
    if (type != hex::Data) {
        return step;
    }
    const auto address = Hex_Value(Positions(line, 4, 4));
    step.Count = static_cast<int>(Hex_Value(Positions(line, 2, 2)));
    // Boot-loader data keeps its Count but stays uncounted, so it adds nothing to the progress.
    if (!upper_segment && address < hex::First_Sent_Address) {
        return step;
    }
    if (step.Count > 0) {
        step.Counted = true;
        // The serial-number record in the file is counted but not sent, because the upgrade has
        // already sent its own.
        step.Send = !(upper_segment && address == hex::Serial_Address);
    }
    return step;
}

RecordCheck Check_Record_Line(const QByteArray& line) {
    RecordCheck check;
    auto fault = [&](QString text) {
        check.Fault = std::move(text);
        return check;
    };
    // Eleven characters are the colon, count, address, type and checksum: 1 + 2 + 4 + 2 + 2.
    if (line.size() < 11) {
        return fault(
            QStringLiteral("the line is too short for a record (%1 characters)").arg(line.size()));
    }
    // Starts at the second character; the leading ":" is the caller's matter.
    for (qsizetype k = 1; k < line.size(); ++k) {
        if (!Is_Hex_Digit(line[k])) {
            const int code = static_cast<unsigned char>(line[k]);
            const QString shown = code > 0x20 && code < 0x7F
                                      ? QStringLiteral("\"%1\"").arg(QLatin1Char(line[k]))
                                      : QStringLiteral("code %1").arg(code);
            return fault(QStringLiteral("character %1 at position %2 is not a hexadecimal digit")
                             .arg(shown)
                             .arg(k + 1));
        }
    }
    if ((line.size() - 1) % 2 != 0) {
        return fault(QStringLiteral("odd number of hexadecimal digits (%1)").arg(line.size() - 1));
    }
    check.Count = static_cast<int>(Hex_Value(Positions(line, 2, 2)));
    check.Address = static_cast<int>(Hex_Value(Positions(line, 4, 4)));
    check.Type = static_cast<int>(Hex_Value(Positions(line, 8, 2)));
    // A count of 2 needs 15 characters, as in the fixed segment records.
    const qsizetype expected = 11 + 2 * check.Count;
    if (line.size() != expected) {
        return fault(QStringLiteral("byte count %1 needs %2 characters, the line has %3")
                         .arg(check.Count)
                         .arg(expected)
                         .arg(line.size()));
    }
    if (line.size() > Longest_Record_Line) {
        return fault(QStringLiteral("the record is longer than one upgrade frame carries "
                                    "(%1 characters, at most %2)")
                         .arg(line.size())
                         .arg(Longest_Record_Line));
    }
    const QByteArray fixed = Fix_Record_Checksum(line);
    // The rebuilt checksum is upper case, so comparing it with the upper-cased last two characters
    // accepts a lower-case checksum.
    if (fixed.right(2) != line.right(2).toUpper()) {
        return fault(QStringLiteral("record checksum %1, should be %2")
                         .arg(QString::fromLatin1(line.right(2).toUpper()),
                              QString::fromLatin1(fixed.right(2))));
    }
    switch (check.Type) {
        case hex::Data:
            return check;
        case hex::End_Of_File:
            if (check.Count != 0) {
                return fault(QStringLiteral("end record with data"));
            }
            return check;
        case hex::Segment:
            // The segment is read before the count is checked. With a wrong count, Segment may
            // come from characters that are not a segment value.
            check.Segment = static_cast<int>(Hex_Value(Positions(line, 10, 4)));
            if (check.Count != 2) {
                return fault(
                    QStringLiteral("segment record with %1 data bytes, not 2").arg(check.Count));
            }
            if (check.Segment != 0 && check.Segment != 0x1000) {
                return fault(QStringLiteral("segment %1: the firmware lies in segments 0000 and "
                                            "1000 only")
                                 .arg(QString::fromLatin1(Positions(line, 10, 4).toUpper())));
            }
            return check;
        default:
            return fault(QStringLiteral("unknown record type %1")
                             .arg(QString::fromLatin1(Positions(line, 8, 2))));
    }
}
