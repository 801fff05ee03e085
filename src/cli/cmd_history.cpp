// spictl history: the device's earlier writes; spictl restore ENTRY: one of
// them written back as a setup file is written.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/family_editor.h"
#include "cli/json_values.h"
#include "cli/output.h"
#include "core/shared_state.h"
#include "settings/write_history.h"

namespace {

// Changes of K from 1 to 2 and of L from a to b give "K: 1 -> 2, L: a -> b"; no changes give an
// empty string.
QString Changes_Text(const std::vector<History_Change>& changes) {
    QStringList parts;
    for (const History_Change& change : changes) {
        parts << QStringLiteral("%1: %2 -> %3").arg(change.Key, change.Held, change.Written);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

int Run_History(CliContext& context) {
    const Output& out = context.Out;
    OpenedEditor opened = Open_Editor(context);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    // The history is looked up from what the opened editor reports of the device, so the device
    // must have answered first.
    const History_Device device = opened.Editor->History();
    const std::vector<History_Entry> entries = History_Of(device);
    QJsonArray listed;
    QStringList lines;
    // Entries are numbered from 1 in the order History_Of returns them; these are the numbers
    // restore accepts.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const History_Entry& entry = entries[k];
        const std::vector<History_Change> changes = History_Changes(entry.Path);
        const QString time = entry.When.toString(Qt::ISODate);
        // File names are shown relative to the start directory.
        const QString file = QDir(context.State.Start_Dir).relativeFilePath(entry.Path);
        QJsonArray changed;
        for (const History_Change& change : changes) {
            changed.append(QJsonObject{{"key", change.Key},
                                       {"held", Json_Number_Or_Text(change.Held)},
                                       {"written", Json_Number_Or_Text(change.Written)}});
        }
        listed.append(QJsonObject{{"entry", static_cast<int>(k + 1)},
                                  {"time", time},
                                  {"file", file},
                                  {"changes", changed}});
        lines << QStringLiteral("%1\t%2\t%3\t%4").arg(k + 1).arg(time, file, Changes_Text(changes));
    }
    // An empty history still exits Done; the note names the history directory under the start
    // directory.
    if (entries.empty()) {
        out.Note(QStringLiteral("no earlier writes of this device are kept in %1")
                     .arg(QDir(context.State.Start_Dir).filePath(QStringLiteral("history"))));
    }
    if (out.Json()) {
        out.Document(QJsonObject{{"kind", opened.Editor->Summary().Kind},
                                 {"user_id", Json_Text(device.User_ID)},
                                 {"entries", listed}});
    } else {
        for (const QString& line : lines) {
            out.Line(line);
        }
    }
    return exit_code::Done;
}

int Run_Restore(CliContext& context) {
    const Output& out = context.Out;
    OpenedEditor opened = Open_Editor(context);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    const QString& entry = context.Args.File;
    QString path;
    bool is_number = false;
    // An entry that parses as an integer is an entry number and anything else is a file, so a file
    // named "3" is taken as entry 3.
    const int number = entry.toInt(&is_number);
    if (is_number) {
        const std::vector<History_Entry> entries = History_Of(opened.Editor->History());
        // With 4 entries, 1 to 4 are taken, while 0 or 5 is refused with File_Refused.
        if (number < 1 || static_cast<std::size_t>(number) > entries.size()) {
            out.Error(QStringLiteral("the device's history has no entry %1 (it holds %2)")
                          .arg(entry)
                          .arg(entries.size()));
            return exit_code::File_Refused;
        }
        path = entries[static_cast<std::size_t>(number - 1)].Path;
    } else {
        path = entry;
        const QString in_history =
            QDir(context.State.Start_Dir).filePath(QStringLiteral("history/") + entry);
        // A path that is not a file, but is a file under the history directory, is taken from
        // there; otherwise the given path is kept and handed to Write_Setup_File as it is.
        if (!QFileInfo(path).isFile() && QFileInfo(in_history).isFile()) {
            path = in_history;
        }
    }
    out.Note(
        QStringLiteral("restoring %1").arg(QDir(context.State.Start_Dir).relativeFilePath(path)));
    return Write_Setup_File(context, *opened.Editor, path);
}
