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
