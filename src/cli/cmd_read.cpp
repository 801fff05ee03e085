// spictl read: the device's settings as a setup file of its family.
#include <QFileInfo>
#include <QJsonObject>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "core/shared_state.h"
#include "settings/backup.h"
#include "settings/setup_file.h"

int Run_Read(CliContext& context) {
    const Output& out = context.Out;
    // "-o -" is standard output, as without -o.
    const QString path = context.Args.Output_File == u"-" ? QString() : context.Args.Output_File;
    OpenedEditor opened = Open_Editor(context);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    FamilyEditor& editor = *opened.Editor;
    // An empty path has no suffix, so the family check below applies only with -o.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // An editor whose extension is "osc" refuses "-o job.MOT", because the suffix is lowercased
    // first; any other suffix is accepted.
    const QString other =
        editor.Extension() == u"osc" ? QStringLiteral("mot") : QStringLiteral("osc");
    if (!path.isEmpty() && suffix == other) {
        out.Error(QStringLiteral("%1: a .%2 file is for the other device family; the %3 writes "
                                 ".%4 files")
                      .arg(path, other, editor.Summary().Kind, editor.Extension()));
        return exit_code::Wrong_Device;
    }
    // Read once and used for the file, the JSON settings and standard output alike.
    const QByteArray bytes = editor.Setup_Bytes();
    if (!path.isEmpty()) {
        // As the editor saves: whole or not at all, the old file kept as
        // its backup ("Job.osc.bak").
        const QString file = Setup_File_Path(context.State, path);
        QString reason;
        if (!Write_File_With_Backup(file, bytes, Backup_Naming::Append, &reason)) {
            out.Error(QStringLiteral("%1 was not written: %2").arg(file, reason));
            return exit_code::Failed;
        }
        out.Note(QStringLiteral("written: %1").arg(file));
    }
    // With --json the bytes go only into the document, even without -o; plain output writes them
    // to standard output only when no file was named.
    if (out.Json()) {
        const Device_Summary summary = editor.Summary();
        out.Document(QJsonObject{{"port", context.Session.Port_Name()},
                                 {"device_path", Json_Text(context.Session.Port_Path())},
                                 {"kind", summary.Kind},
                                 {"letter", Json_Text(Letter_Text(summary.Letter))},
                                 {"version", Json_Text(summary.Version)},
                                 {"user_id", Json_Text(summary.User_ID)},
                                 {"settings", Json_Setup_Values(bytes)},
                                 {"setup_file", QString::fromLatin1(bytes)},
                                 {"file", Json_Text(path)}});
    } else if (path.isEmpty()) {
        out.Bytes(bytes);
    }
    return exit_code::Done;
}
