#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// An upgrade file (".nrv", or ".hex" in factory mode): Intel HEX record lines.
// The file is read whole and checked before anything of it is used: every
// line that starts with ":" must be a good record (Check_Record_Line), no
// data record may lie where the boot loader would not program it or where
// the upgrade would skip bytes of the firmware, and an end record must be
// present. Lines that do not start with ":" are skipped, as always, but a
// record behind blanks is refused rather than lost; a UTF-8 byte-order mark
// before the first line is dropped.
//
// The upgrade sends the lines of this check, as they were read (line ends
// removed), so what is sent is what was checked.

enum class UpgradeFileStatus {
    Usable,      // checked, at least one data record
    No_Name,     // no file chosen: nothing to say
    Missing,     // "Could not find Upgrade File"
    Unreadable,  // exists but cannot be read (a folder, no permission, too large)
    Bad_Line,    // a line is not a good record (Fault_Line, Fault)
    No_Data,     // no data record at all
};

struct UpgradeFile {
    UpgradeFileStatus Status = UpgradeFileStatus::No_Name;
    QString Path;
    // Data bytes of every data record of the file, also those that are not
    // sent (the progress runs against this total).
    std::int64_t Upgrade_Total = 0;
    // "3.1.05" from the data record at 0xFFF0 of the upper segment; empty
    // when the file has none.
    QString Version_Text;
    // The first bad line (counted from 1) and what is wrong with it; a
    // missing end record names the file's last line.
    int Fault_Line = 0;
    QString Fault;
    // The file's lines, line ends removed.
    std::vector<QByteArray> Lines;

    bool Usable() const { return Status == UpgradeFileStatus::Usable; }
    // What the user is told about a file that is not usable (empty for
    // Usable and No_Name). Missing gives the upgrader's message 1.
    QString Message() const;
    // The same in plain words for a terminal, without the wizard's button
    // instructions: "no such file", "line 5: ..." (empty for Usable and
    // No_Name). spictl prints it after the file's name.
    QString Reason() const;
};

// Files larger than this are no upgrade file (the whole device memory as
// Intel HEX is far smaller).
inline constexpr std::int64_t Largest_Upgrade_File = 4 * 1024 * 1024;

// Reads and checks the file, counts its data bytes and finds its version.
// The counts and the version are kept only for a usable file.
UpgradeFile Scan_Upgrade_File(const QString& path);

// The same for text already in hand (the file's bytes).
UpgradeFile Scan_Upgrade_Text(const QByteArray& text);

// Message 1 of the upgrader: the upgrade file is missing.
QString File_Missing_Text();
