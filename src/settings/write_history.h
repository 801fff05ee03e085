#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The history of writes. Before a write changes a device's settings, the
// editor keeps what the device held (as its reads confirmed it) and what is
// written, in one setup file of the family's own format in the "history"
// folder beside the program's settings files:
//     <start dir>/history/SpeedControl_ABC_20261215-101502.osc
// The file loads as any setup file: its [Setup] is what the device held. A
// section [Written] holds the [Setup] keys of what was written. The newest
// History_Kept_Per_Device files of a device (kind and user ID) are kept.

inline constexpr int History_Kept_Per_Device = 50;

// A device's history: the kind ("SpeedControl", "MotorInterface"), its user
// ID and the extension of its setup files (".osc", ".mot").
struct History_Device {
    QString Start_Dir;
    QString Kind;
    QString User_ID;
    QString Extension;
};

struct History_Entry {
    QString Path;
    QDateTime When;
};

// One field an entry changed: its key, the value the device held and the
// value written.
struct History_Change {
    QString Key;
    QString Held;
    QString Written;
};

// The file of a write made at when; a name already taken gets "_2", "_3"...
QString History_Path(const History_Device& device, const QDateTime& when);

// The file's bytes: the setup file of what the device held, then [Written]
// with the [Setup] keys of the written setup file. Empty when the two setups
// are the same (the write changes nothing the family's files keep).
QByteArray History_File_Bytes(const QByteArray& held_setup, const QByteArray& written_setup);

// Writes the file whole (its folder made first), then removes the device's
// oldest files beyond History_Kept_Per_Device. False, with the system's
// reason, when the file could not be written.
bool Keep_History_File(const History_Device& device, const QString& path, const QByteArray& bytes,
                       QString* reason);

// The device's entries, newest first.
std::vector<History_Entry> History_Of(const History_Device& device);

// Removes all but the newest keep entries of the device.
void Prune_History(const History_Device& device, int keep = History_Kept_Per_Device);

// What an entry's write changed, in the order of its [Written] keys.
std::vector<History_Change> History_Changes(const QString& path);

// Before a write: keeps what the device held and what is written, unless the
// history is off, the device has no settings folder (no start directory) or
// the write changes nothing the family's files keep. Nothing when the write
// may go ahead; otherwise the message that says why it must not.
std::optional<QString> Keep_Before_Write(const History_Device& device, bool enabled,
                                         const QByteArray& held_setup,
                                         const QByteArray& written_setup);
