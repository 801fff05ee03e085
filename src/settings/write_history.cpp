/*
 * Keeps, before a device write, one history file that joins what the device held with what is
 * written. Keep_Before_Write builds its bytes with History_File_Bytes, which returns nothing when
 * both [Setup] sections have the same lines. It picks a name with History_Path and hands both to
 * Keep_History_File. That function saves the bytes whole under a random temporary name, hard-links
 * them to the first free stamped name, then prunes through History_Of. History_Of lists the
 * device's files by prefix and stamp, newest first. History_Changes later compares a file's
 * [Written] lines with its [Setup] values.
 */
#include "settings/write_history.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/ini_document.h"
#include "settings/safe_save.h"
#include "settings/settings_backup.h"

namespace {

const QString History_Folder = QStringLiteral("history");
const QString Written_Section = QStringLiteral("Written");

// An empty start directory means the current directory, as in Kept_Settings_Path.
QDir Folder_Of(const History_Device& device) {
    return QDir(device.Start_Dir.isEmpty() ? QStringLiteral(".") : device.Start_Dir)
        .filePath(History_Folder);
}

// The key lines of a setup file's [Setup] section, in their order.
QList<QByteArray> Setup_Lines(const QByteArray& setup) {
    QList<QByteArray> lines;
    bool in_setup = false;
    for (QByteArray line : setup.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Any header switches the state, so only lines under a header matching "[Setup]" in
            // any case are kept. The lines stay byte for byte, so a reordered key or changed
            // spacing counts as a change.
            in_setup = line.compare("[Setup]", Qt::CaseInsensitive) == 0;
        } else if (in_setup && !line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

// "20261215-101502" or "20261215-101502_2" after the prefix, the extension
// after that.
const QRegularExpression& Stamp() {
    // Group 1 is the date and time that History_Of parses. The optional "_n" is the repeat number
    // a taken name got.
    static const QRegularExpression stamp(QStringLiteral("^(\\d{8}-\\d{6})(_\\d+)?$"));
    return stamp;
}

}  // namespace

QString History_Path(const History_Device& device, const QDateTime& when) {
    const QString first = Kept_Settings_Path(device.Start_Dir, History_Folder, device.Kind,
                                             device.User_ID, when, device.Extension);
    QString path = first;
    // Only a first guess: the name can be taken after this check, and Keep_History_File tries
    // further numbers when its link finds the name in use.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = first.chopped(device.Extension.size()) + QStringLiteral("_%1").arg(n) +
               device.Extension;
    }
    return path;
}

QByteArray History_File_Bytes(const QByteArray& held_setup, const QByteArray& written_setup) {
    const QList<QByteArray> written = Setup_Lines(written_setup);
    // The same lines in the same order mean no change. The empty result tells Keep_Before_Write
    // that nothing is kept.
    if (written == Setup_Lines(held_setup)) {
        return {};
    }
    QByteArray bytes = held_setup;
    // A held setup without a final line break gets one, so the blank line and the header start on
    // lines of their own.
    if (!bytes.endsWith('\n')) {
        bytes += "\r\n";
    }
    // A blank line, then "[Written]", then each written [Setup] line, all ending in CRLF.
    bytes += "\r\n[" + Written_Section.toLatin1() + "]\r\n";
    for (const QByteArray& line : written) {
        bytes += line + "\r\n";
    }
    return bytes;
}

bool Keep_History_File(const History_Device& device, const QString& path, const QByteArray& bytes,
                       QString* reason) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (reason != nullptr) {
            *reason =
                QStringLiteral("the folder %1 cannot be made").arg(QFileInfo(path).absolutePath());
        }
        return false;
    }
    // Written whole under a name of its own, then linked under the first
    // history name still free: programs keeping entries in the same second
    // (devices of one user ID written side by side) never take one name,
    // and a name never stands for a file not yet whole.
    const QString own = path + QStringLiteral(".keep-") +
                        QString::number(QRandomGenerator::global()->generate64(), 36);
    // Saved with no backup name, so the temporary file is either whole or absent.
    const SaveResult result = Save_File(own, bytes);
    if (!result.Saved) {
        if (reason != nullptr) {
            *reason = result.Reason;
        }
        return false;
    }
    const QByteArray own_name = QFile::encodeName(own);
    // The names after path: its stamp with "_2", "_3"...
    const QString extension = QLatin1Char('.') + QFileInfo(path).suffix();
    // Strips a trailing "_n" after the stamp, so retries count from the plain name. For
    // "..._20261215-101502_2.osc" the base is "..._20261215-101502". The loop first tries the path
    // itself, then "_2", "_3" and so on.
    static const QRegularExpression repeat(QStringLiteral("(\\d{8}-\\d{6})_\\d+$"));
    QString first = path.chopped(extension.size());
    first.replace(repeat, QStringLiteral("\\1"));
    QString name = path;
    int linked = -1;
    // Only EEXIST moves on to the next number. Success or any other error ends the loop.
    for (int n = 2;
         (linked = ::link(own_name.constData(), QFile::encodeName(name).constData())) != 0 &&
         errno == EEXIST;
         ++n) {
        name = first + QStringLiteral("_%1").arg(n) + extension;
    }
    // A file system without hard links: the file is renamed to the name.
    if (linked != 0 && errno != EEXIST) {
        linked = ::rename(own_name.constData(), QFile::encodeName(name).constData());
    }
    // errno is saved before unlink can change it. The unlink always removes the temporary name:
    // after a link the file lives on under its history name, and after a rename the temporary name
    // is already gone.
    const int link_error = errno;
    ::unlink(own_name.constData());
    if (linked != 0) {
        if (reason != nullptr) {
            *reason = QString::fromLocal8Bit(std::strerror(link_error));
        }
        return false;
    }
    // Pruning happens only after a successful keep and counts the new file among those kept.
    Prune_History(device);
    return true;
}

std::vector<History_Entry> History_Of(const History_Device& device) {
    const QString prefix = Kept_Settings_Prefix(device.Kind, device.User_ID);
    const QDir folder = Folder_Of(device);
    std::vector<History_Entry> entries;
    for (const QString& name :
         folder.entryList({prefix + QLatin1Char('*') + device.Extension}, QDir::Files)) {
        const QString stamp =
            name.mid(prefix.size(), name.size() - prefix.size() - device.Extension.size());
        const QRegularExpressionMatch match = Stamp().match(stamp);
        // Skips names whose middle is not a stamp. For user "AB1", the file
        // "SpeedControl_AB1_X_20261215-101502.osc" matches the glob, but "X_20261215-101502" fails
        // the pattern.
        if (!match.hasMatch()) {
            continue;
        }
        entries.push_back(
            {folder.filePath(name),
             QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss"))});
    }
    // Newest first: by time, then by the number a name taken twice got.
    std::sort(entries.begin(), entries.end(), [](const History_Entry& a, const History_Entry& b) {
        if (a.When != b.When) {
            return a.When > b.When;
        }
        const QString a_name = QFileInfo(a.Path).completeBaseName();
        const QString b_name = QFileInfo(b.Path).completeBaseName();
        // Within one second a longer base name is newer, so "_10" sorts before "_9" and both
        // before the plain name. Names of the same length sort in reverse order, so "_3" comes
        // before "_2".
        return a_name.size() != b_name.size() ? a_name.size() > b_name.size() : a_name > b_name;
    });
    return entries;
}

void Prune_History(const History_Device& device, int keep) {
    const std::vector<History_Entry> entries = History_Of(device);
    // Entries from index keep onward, the oldest, are removed. A negative keep counts as 0 and
    // removes every entry.
    for (std::size_t k = static_cast<std::size_t>(std::max(keep, 0)); k < entries.size(); ++k) {
        QFile::remove(entries[k].Path);
    }
}

std::vector<History_Change> History_Changes(const QString& path) {
    // The document supplies the [Setup] values. The raw bytes are read again because [Written]
    // lines are taken in file order.
    const IniDocument file = IniDocument::Read(path);
    QFile raw(path);
    std::vector<History_Change> changes;
    if (!raw.open(QIODevice::ReadOnly)) {
        return changes;
    }
    bool in_written = false;
    for (QByteArray line : raw.readAll().split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Unlike Setup_Lines, this header must match "[Written]" exactly, including case.
            in_written = line == "[" + Written_Section.toLatin1() + "]";
            continue;
        }
        const int equals = line.indexOf('=');
        // Lines outside [Written], lines without "=", and lines with "=" first (an empty key) are
        // skipped.
        if (!in_written || equals <= 0) {
            continue;
        }
        const QString key = QString::fromLatin1(line.left(equals)).trimmed();
        const QString written = QString::fromLatin1(line.mid(equals + 1)).trimmed();
        // A key missing from [Setup] compares as an empty held value.
        const QString held = file.Value(QStringLiteral("Setup"), key).value_or(QString()).trimmed();
        if (held != written) {
            changes.push_back({key, held, written});
        }
    }
    return changes;
}

std::optional<QString> Keep_Before_Write(const History_Device& device, bool enabled,
                                         const QByteArray& held_setup,
                                         const QByteArray& written_setup) {
    // With the history off or no start directory, nothing is kept and the write may go ahead.
    if (!enabled || device.Start_Dir.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray bytes = History_File_Bytes(held_setup, written_setup);
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    // The name is stamped with the local time when the keep is made.
    const QString path = History_Path(device, QDateTime::currentDateTime());
    QString reason;
    if (Keep_History_File(device, path, bytes, &reason)) {
        return std::nullopt;
    }
    return QStringLiteral(
               "The settings the device holds could not be kept before the "
               "write:\r\n%1\r\n%2\r\nNothing was written. (WriteHistory=0 in "
               "SPI_Interface.Ini turns the history of writes off.)")
        .arg(QDir::toNativeSeparators(path), reason);
}
