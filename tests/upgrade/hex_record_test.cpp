// Record lines of upgrade files: values, the serial-number record, the
// checksum, the send-pass selection and the check of a line.
#include "upgrade/hex_record.h"

#include <gtest/gtest.h>

#include "hex_lines.h"

TEST(HexRecord, HexValue) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},        {"0", 0},         {"FF", 255}, {"ff", 255},
        {"1000", 4096}, {"FFF0", 0xFFF0}, {"G", 16},  // not refused: a meaningless digit
    };
    for (const auto& c : cases) {
        // Each text is read as hexadecimal, so "1000" gives 4096, and an empty text gives 0.
        EXPECT_EQ(Hex_Value(c.text), c.value) << c.text;
    }
}

TEST(HexRecord, SerialRecordOfSerial1234AndTypeA1) {
    // The data is the 15 characters as hex followed by one 00 byte, which gives 32 digits.
    const QByteArray data = Serial_Record_Data("1234", "A1");
    EXPECT_EQ(data, "31323334202020202020202020413100");
    // The first 30 digits are the 15 characters alone, "1234", nine blanks and "A1".
    EXPECT_EQ(data.left(30), "313233342020202020202020204131");
    // The head declares 0x0F bytes at FFE0. The trailing 00 of the data is the checksum slot that
    // Fix_Record_Checksum overwrites, here with B6.
    EXPECT_EQ(Fix_Record_Checksum(QByteArray(hex::Serial_Record_Head) + data),
              ":0FFFE000313233342020202020202020204131B6");
}

TEST(HexRecord, SerialAndTypeAreCutToFitTheRecord) {
    const struct {
        const char* what;
        QString serial, type_number;
        QString fit_serial, fit_type;
    } cases[] = {
        {"within the entry limits", "1234567890", "ABCDE", "1234567890", "ABCDE"},
        {"too long together: the serial is cut first", "1234567890", "ABCDEFGH", "1234567",
         "ABCDEFGH"},
        {"a type number longer than the record", "12", "ABCDEFGHIJKLMNOPQ", "", "ABCDEFGHIJKLMNO"},
        {"unprintable characters become blanks", QString::fromUtf8("12\xC3\xA4"), "A\tB", "12 ",
         "A B"},
    };
    for (const auto& c : cases) {
        // Serial and type number share 15 characters, and the serial is cut first. For example, 10
        // + 8 = 18 cuts the serial to 7 characters. A type number longer than 15 characters is cut
        // to 15 and leaves no serial. Any non-ASCII or control character becomes a blank.
        const SerialAndType fit = Fit_Serial_And_Type(c.serial, c.type_number);
        EXPECT_EQ(fit.Serial, c.fit_serial) << c.what;
        EXPECT_EQ(fit.Type_Number, c.fit_type) << c.what;
        const QByteArray record = Fix_Record_Checksum(QByteArray(hex::Serial_Record_Head) +
                                                      Serial_Record_Data(c.serial, c.type_number));
        // Whatever the input, the record is ":" plus 8 head digits, 30 text digits and 2 checksum
        // digits, which makes 41 characters.
        EXPECT_TRUE(Check_Record_Line(record).Fault.isEmpty()) << c.what;
        EXPECT_EQ(record.size(), 41) << c.what;
    }
}

TEST(HexRecord, FixRecordChecksum) {
    // The last two digits are replaced by the checksum. Here 02+00+00+02+10+00 is 0x14, or 20, and
    // 256 - 20 = 236, which is 0xEC.
    EXPECT_EQ(Fix_Record_Checksum(":02000002100000"), ":020000021000EC");
    // Whatever stands in the slot is replaced, even non-hex characters; 02+02 gives 256 - 4 =
    // 0xFC.
    EXPECT_EQ(Fix_Record_Checksum(":020000020000XX"), ":020000020000FC");
    // A sum of 01 gives 256 - 1 = 0xFF.
    EXPECT_EQ(Fix_Record_Checksum(":0000000100"), ":00000001FF");
}

TEST(HexRecord, SendPassSelection) {
    const struct {
        const char* what;
        bool upper_before;
        QByteArray line;
        bool counted, send, end, upper_after;
    } cases[] = {
        {"16 bytes at 0x4000 in segment 0", false, Data_Line(0x4000, 16), true, true, false, false},
        {"16 bytes at 0x3000 in segment 0", false, Data_Line(0x3000, 16), false, false, false,
         false},
        {"0x3000 in the upper segment", true, Data_Line(0x3000, 16), true, true, false, true},
        {"the file's own 0xFFE0 record", true, Data_Line(0xFFE0, 15), true, false, false, true},
        {"0xFFE0 in segment 0", false, Data_Line(0xFFE0, 15), true, true, false, false},
        {"a data record without data", false, Hex_Line(0, 0x5000, {}), false, false, false, false},
        {"segment 0x1000", false, ":020000021000EC", false, true, false, true},
        {"segment 0", true, ":020000020000FC", false, true, false, false},
        {"end record", true, ":00000001FF", false, false, true, true},
        {"another type", false, ":0400000500004000B7", false, false, false, false},
    };
    for (const auto& c : cases) {
        // Select_For_Send takes the upper-segment flag by reference. Segment records change it,
        // and every other record leaves it as it was.
        bool upper = c.upper_before;
        const SendStep step = Select_For_Send(c.line, upper);
        EXPECT_EQ(step.Counted, c.counted) << c.what;
        EXPECT_EQ(step.Send, c.send) << c.what;
        EXPECT_EQ(step.End, c.end) << c.what;
        EXPECT_EQ(upper, c.upper_after) << c.what;
        if (c.counted) {
            EXPECT_EQ(step.Count, Hex_Value(Positions(c.line, 2, 2))) << c.what;
        }
    }
}

TEST(HexRecord, CheckOfOneLine) {
    // 43 bytes is one more than the longest record accepted below.
    QByteArray long_line = Data_Line(0x4000, 43);
    // Positions in faults are counted from 1. ":04400000010203G4F2" has G as its 16th character. A
    // count of 5 needs 1 + 2 + 4 + 2 + 10 + 2 = 21 characters. The bad-checksum line's bytes sum
    // to 0x10 + 0x40 + 120 = 200, so its checksum should be 0x38, not 0x69.
    const struct {
        const char* what;
        QByteArray line;
        const char* fault;  // empty: a good record
    } cases[] = {
        {"data record", Data_Line(0x4000, 16), ""},
        {"lower-case digits", Data_Line(0x4000, 16).toLower(), ""},
        {"segment 0x1000", ":020000021000EC", ""},
        {"end record", ":00000001FF", ""},
        {"the longest record one frame carries", Data_Line(0x4000, 42), ""},
        {"bad checksum", ":10400000000102030405060708090A0B0C0D0E0F69", "record checksum 69"},
        {"odd length", ":0440000001020304B", "odd number"},
        {"not a hexadecimal digit", ":04400000010203G4F2", "\"G\" at position 16"},
        {"a blank at the end", Data_Line(0x4000, 4) + " ", "code 32 at position 20"},
        {"short line", ":000000", "too short"},
        {"count and length differ", ":05400000010203047B", "byte count 5 needs 21"},
        {"unknown type", ":020000040001F9", "unknown record type 04"},
        {"end record with data", ":0100000100FE", "end record with data"},
        {"segment record of three bytes", Hex_Line(2, 0, QByteArray::fromHex("100000")),
         "3 data bytes"},
        {"segment outside the firmware", ":020000022000DC", "segment 2000"},
        {"too long for one frame", long_line, "longer than one upgrade frame"},
    };
    for (const auto& c : cases) {
        const QString fault = Check_Record_Line(c.line).Fault;
        // A good record must give an empty fault; a bad one needs only to contain the expected
        // piece of text.
        if (*c.fault == '\0') {
            EXPECT_TRUE(fault.isEmpty()) << c.what << ": " << fault.toStdString();
        } else {
            EXPECT_TRUE(fault.contains(QLatin1String(c.fault)))
                << c.what << ": " << fault.toStdString();
        }
    }
}
