/*
 * Reads an upgrade file whole and checks it line by line before anything of it is used.
 * Scan_Upgrade_File deals with the path (empty, missing, a folder, unopenable or too large) and
 * hands the bytes to Scan_Upgrade_Text. That function splits the bytes into lines, runs
 * Check_Record_Line on each record, and follows the segment records to judge where each data
 * record would land. It stops at the first fault. The status it sets decides what Message and
 * Reason say, and the kept lines are the ones the upgrade sends later.
 */
#include "upgrade/upgrade_file.h"

#include <QFile>
#include <QFileInfo>

#include "upgrade/hex_record.h"

namespace {

// A character of the version record as a decimal digit; a hexadecimal
// letter (anything but a digit) reads as 0.
int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Builds major.minor.revision from the four characters Positions picks, padded with '0' when fewer
// come back: "3105" gives 3.1.05, "31A5" also gives 3.1.05 since A reads as 0, and "31" gives
// 3.1.00.
QString Version_From(const QByteArray& line) {
    const QByteArray digits = Positions(line, 10, 4).leftJustified(4, '0');
    const int revision = Digit(digits[2]) * 10 + Digit(digits[3]);
    return QStringLiteral("%1.%2.%3")
        .arg(Digit(digits[0]))
        .arg(Digit(digits[1]))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

// Four upper-case hexadecimal digits, zero-padded, for the address in fault texts: 0x4A gives
// 004A.
QString Hex4(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Where a good data record would land, judged as the upgrade sends it: the
// boot loader programs it at segment x 16 + address, from 0x4000 up to the
// end of its memory; a record the upgrade does not send must not hold bytes
// that belong to the firmware.
QString Placement_Fault(const RecordCheck& record, bool upper) {
    // One past the last byte, which may exceed 0xFFFF: address 0xFFF8 with 16 bytes gives 0x10008,
    // caught by the segment-end check below.
    const int end = record.Address + record.Count;
    const QString where =
        QStringLiteral("%1:%2").arg(upper ? "1000" : "0000", Hex4(record.Address));
    // A record without data bytes places nothing, so none of the checks apply to it.
    if (record.Count == 0) {
        return {};
    }
    if (end > 0x10000) {
        return QStringLiteral("data at %1 runs past the end of its segment").arg(where);
    }
    // In the lower segment, data wholly below hex::First_Sent_Address is accepted because it is
    // not sent; only a record that starts there and crosses into the firmware is refused, since
    // its firmware bytes would be skipped with it.
    if (!upper && record.Address < hex::First_Sent_Address) {
        if (end > hex::First_Sent_Address) {
            return QStringLiteral(
                       "data at %1 starts in the boot loader's memory, which is not "
                       "sent, and reaches into the firmware from 0000:4000")
                .arg(where);
        }
        return {};
    }
    // The upper-segment record at hex::Serial_Address is the one the upgrade replaces with the
    // serial number; it passes only if it ends by hex::Version_Address.
    if (upper && record.Address == hex::Serial_Address) {
        if (end > hex::Version_Address) {
            return QStringLiteral(
                       "the record at %1 is replaced by the serial number, so its "
                       "bytes from 1000:FFF0 on would be lost")
                .arg(where);
        }
        return {};
    }
    const int serial_end = hex::Serial_Address + hex::Serial_Length;
    // Any other upper-segment record is refused when its bytes overlap the range from
    // hex::Serial_Address to Serial_Length further on.
    if (upper && record.Address < serial_end && end > hex::Serial_Address) {
        return QStringLiteral("data at %1 overlaps the serial number at 1000:FFE0").arg(where);
    }
    return {};
}

std::vector<QByteArray> Split_Lines(const QByteArray& text) {
    // A UTF-8 byte-order mark is dropped, then CR LF and lone CR both become LF, so all three
    // kinds of line end split alike.
    QByteArray normal = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    std::vector<QByteArray> lines;
    for (const QByteArray& line : normal.split('\n')) {
        lines.push_back(line);
    }
    // split leaves one empty piece after a final line end and only that one is dropped; empty text
    // gives no lines at all, which the scan reports as No_Data.
    if (!lines.empty() && lines.back().isEmpty()) {
        lines.pop_back();  // the end of the last line
    }
    return lines;
}

}  // namespace

QString File_Missing_Text() {
    return QStringLiteral(
        "\r\n         Could not find Upgrade File\r\n"
        "        Press CANCEL to EXIT Program\"");
}

QString UpgradeFile::Message() const {
    switch (Status) {
        case UpgradeFileStatus::Usable:
        case UpgradeFileStatus::No_Name:
            return {};
        case UpgradeFileStatus::Missing:
            return File_Missing_Text();
        case UpgradeFileStatus::Unreadable:
            return QStringLiteral("Could not read Upgrade File");
        case UpgradeFileStatus::Bad_Line:
            return QStringLiteral("Upgrade File refused, line %1: %2").arg(Fault_Line).arg(Fault);
        case UpgradeFileStatus::No_Data:
            return QStringLiteral("Upgrade File refused: it holds no data record");
    }
    return {};
}

QString UpgradeFile::Reason() const {
    switch (Status) {
        case UpgradeFileStatus::Usable:
        case UpgradeFileStatus::No_Name:
            return {};
        case UpgradeFileStatus::Missing:
            return QStringLiteral("no such file");
        case UpgradeFileStatus::Unreadable:
            return QStringLiteral(
                       "cannot be read (not a file, no permission, or larger than %1 MiB)")
                .arg(Largest_Upgrade_File / (1024 * 1024));
        case UpgradeFileStatus::Bad_Line:
            return QStringLiteral("line %1: %2").arg(Fault_Line).arg(Fault);
        case UpgradeFileStatus::No_Data:
            return QStringLiteral("holds no data record");
    }
    return {};
}

UpgradeFile Scan_Upgrade_Text(const QByteArray& text) {
    UpgradeFile file;
    file.Lines = Split_Lines(text);
    bool found = false;
    bool end_seen = false;
    bool upper = false;  // the segment of the last segment record
    // Checking stops at the first fault; records after the end record are still checked.
    for (std::size_t k = 0; k < file.Lines.size(); ++k) {
        const QByteArray& line = file.Lines[k];
        if (!line.startsWith(':')) {
            // Skipped, but a record behind blanks would be lost with it.
            if (line.trimmed().startsWith(':')) {
                file.Status = UpgradeFileStatus::Bad_Line;
                file.Fault_Line = static_cast<int>(k) + 1;
                file.Fault =
                    QStringLiteral("the record does not start at the beginning of the line");
                break;
            }
            continue;
        }
        const RecordCheck record = Check_Record_Line(line);
        QString fault = record.Fault;
        // Before any segment record, data is judged as lower segment; any segment other than
        // 0x1000 switches back to lower.
        if (fault.isEmpty() && record.Type == hex::Segment) {
            upper = record.Segment == 0x1000;
        } else if (fault.isEmpty() && record.Type == hex::End_Of_File) {
            end_seen = true;
        } else if (fault.isEmpty() && record.Type == hex::Data) {
            fault = Placement_Fault(record, upper);
            // Counted before the status is known; the total is zeroed below unless the whole file
            // is usable.
            file.Upgrade_Total += record.Count;
            // If several upper-segment records sit at the version address, the last one's version
            // stands.
            if (record.Address == hex::Version_Address && upper) {
                file.Version_Text = Version_From(line);
            }
            found = true;
        }
        if (!fault.isEmpty()) {
            file.Status = UpgradeFileStatus::Bad_Line;
            file.Fault_Line = static_cast<int>(k) + 1;
            file.Fault = fault;
            break;
        }
    }
    // A file that got through the loop without a fault still needs a data record and an end
    // record; when both are missing, No_Data is reported.
    if (file.Status != UpgradeFileStatus::Bad_Line) {
        if (!found) {
            file.Status = UpgradeFileStatus::No_Data;
        } else if (!end_seen) {
            file.Status = UpgradeFileStatus::Bad_Line;
            // Named at the file's last line: there is no line after it.
            file.Fault_Line = static_cast<int>(file.Lines.size());
            file.Fault = QStringLiteral("the file ends here, without its end record (:00000001FF)");
        } else {
            file.Status = UpgradeFileStatus::Usable;
        }
    }
    if (!file.Usable()) {
        file.Upgrade_Total = 0;
        file.Version_Text.clear();
    }
    return file;
}

UpgradeFile Scan_Upgrade_File(const QString& path) {
    UpgradeFile file;
    file.Path = path;
    // An empty path means no file was chosen and stays No_Name, with nothing to report.
    if (path.isEmpty()) {
        return file;
    }
    if (!QFileInfo::exists(path)) {
        file.Status = UpgradeFileStatus::Missing;
        return file;
    }
    QFile in(path);
    // A folder, a file that will not open or one already larger than Largest_Upgrade_File is
    // Unreadable without being read.
    if (QFileInfo(path).isDir() || !in.open(QIODevice::ReadOnly) ||
        in.size() > Largest_Upgrade_File) {
        file.Status = UpgradeFileStatus::Unreadable;
        return file;
    }
    // One byte more than the limit is asked for, so a file that grew past it after the size check
    // is still refused.
    const QByteArray text = in.read(Largest_Upgrade_File + 1);
    if (in.error() != QFileDevice::NoError || text.size() > Largest_Upgrade_File) {
        file.Status = UpgradeFileStatus::Unreadable;
        return file;
    }
    file = Scan_Upgrade_Text(text);
    // Scan_Upgrade_Text returns a fresh record, so the path is set again.
    file.Path = path;
    return file;
}
