#pragma once

// Intel HEX lines and upgrade files for the upgrade tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

// A record line with its checksum: ":" count address type data checksum.
inline QByteArray Hex_Line(int type, int address, const QByteArray& data) {
    QByteArray bytes;
    bytes.append(static_cast<char>(data.size()));
    bytes.append(static_cast<char>(address >> 8));
    bytes.append(static_cast<char>(address & 0xFF));
    bytes.append(static_cast<char>(type));
    bytes.append(data);
    int sum = 0;
    for (char b : bytes) {
        sum += static_cast<unsigned char>(b);
    }
    bytes.append(static_cast<char>((256 - sum % 256) % 256));
    return ':' + bytes.toHex().toUpper();
}

inline QByteArray Data_Line(int address, int count, int seed = 0) {
    QByteArray data;
    for (int k = 0; k < count; ++k) {
        data.append(static_cast<char>((address + k + seed) & 0xFF));
    }
    return Hex_Line(0, address, data);
}

inline QByteArray Join(const std::vector<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A firmware image as the upgrade expects it: `lower_records` records of
// `record_size` bytes from 0x4000 of segment 0, one record below 0x4000 (the
// boot loader's, not sent), then the upper segment with its version record
// at 0xFFF0 ("3206": 3.2.06) and the end record.
inline std::vector<QByteArray> Firmware_Lines(int lower_records, int record_size = 16,
                                              const QByteArray& version = "3206") {
    std::vector<QByteArray> lines{Hex_Line(2, 0, QByteArray::fromHex("0000")),
                                  Data_Line(0x3000, 16)};
    for (int k = 0; k < lower_records; ++k) {
        lines.push_back(Data_Line(0x4000 + k * record_size, record_size));
    }
    lines.push_back(Hex_Line(2, 0, QByteArray::fromHex("1000")));
    lines.push_back(Hex_Line(0, 0xFFF0, QByteArray::fromHex(version)));
    lines.push_back(":00000001FF");
    return lines;
}

inline QString Write_File(const QString& dir, const QString& name, const QByteArray& text) {
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text);
    }
    return path;
}

// A firmware file with one fault: which line (counted from 1) is named, and
// a piece of what is said about it.
struct CorruptFile {
    const char* what;
    std::vector<QByteArray> lines;
    int line;
    const char* fault;
};

inline std::vector<CorruptFile> Corrupt_Files() {
    const std::vector<QByteArray> good = Firmware_Lines(4);  // lines 1..9
    auto with = [&](std::size_t index, const QByteArray& line) {
        std::vector<QByteArray> lines = good;
        lines[index] = line;
        return lines;
    };
    QByteArray bad_sum = good[3];
    bad_sum[bad_sum.size() - 1] = bad_sum.endsWith('0') ? '1' : '0';
    std::vector<QByteArray> no_end = good;
    no_end.pop_back();
    std::vector<QByteArray> cut = good;
    cut[5].chop(8);
    cut.resize(6);
    std::vector<QByteArray> two_bad = with(6, ":x");
    two_bad[2] = ":0";
    return {
        {"bad checksum", with(3, bad_sum), 4, "record checksum"},
        {"odd length", with(4, good[4].left(good[4].size() - 1)), 5, "odd number"},
        {"non-hex character", with(5, good[5].left(20) + "Z" + good[5].mid(21)), 6, "\"Z\""},
        {"short line", with(2, ":1040"), 3, "too short"},
        {"missing end record", no_end, 8, "ends here, without its end record"},
        {"truncated file", cut, 6, "byte count"},
        {"unknown type", with(4, ":0400000300003800C1"), 5, "unknown record type 03"},
        {"a record behind a blank", with(4, " " + good[4]), 5, "beginning of the line"},
        {"first of two bad lines", two_bad, 3, "too short"},
        {"data reaching from the boot loader into the firmware", with(1, Data_Line(0x3FF8, 16)), 2,
         "0000:3FF8"},
        {"data past the end of the memory", with(7, Data_Line(0xFFF8, 16)), 8, "1000:FFF8"},
        {"data over the serial number", with(7, Data_Line(0xFFD8, 16)), 8, "serial number"},
        {"a serial-number record that reaches the version", with(7, Data_Line(0xFFE0, 32)), 8,
         "FFF0"},
    };
}
