// spictl write FILE [--dry-run]: a setup file into the device, checked,
// shown as differences, written as the editor's Set writes, verified.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/difference_report.h"
#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/setup_check.h"
#include "cli/write_and_verify.h"
#include "core/shared_state.h"

int Run_Write(CliContext& context) {
    const Output& out = context.Out;
    // Start_Dir is the current directory: the name is used as given.
    const QString& path = context.Args.File;
    // A file that is not there is refused before any port is touched.
    if (!QFileInfo(path).isFile()) {
        out.Error(QStringLiteral("%1: no such file").arg(path));
        return exit_code::File_Refused;
    }
    OpenedEditor opened = Open_Editor(context);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    return Write_Setup_File(context, *opened.Editor, path);
}

int Write_Setup_File(CliContext& context, FamilyEditor& editor, const QString& path) {
    const Output& out = context.Out;
    const SetupFamily family =
        editor.Extension() == u"osc" ? SetupFamily::Speed_Control : SetupFamily::Motor_Interface;
    const SetupCheck check = Check_Setup_File(path, family);
    if (check.Exit != 0) {
        out.Error(check.Message);
        return check.Exit;
    }
    if (const auto refusal = editor.Load_Setup(path, check.Key_Lines)) {
        out.Error(refusal->Message);
        return refusal->Exit;
    }

    const std::vector<Field_Difference> differences = editor.Differences();
    // The same keys whatever happens; written at the end, with "error" and
    // "exit" when the write failed.
    QJsonObject document{{"file", path},
                         {"kind", editor.Summary().Kind},
                         {"differences", Differences_Json(differences, QStringLiteral("file"))},
                         {"dry_run", context.Args.Dry_Run},
                         {"written", false},
                         {"verified", QJsonValue::Null},
                         {"unverified", QJsonArray()}};
    if (!out.Json()) {
        Print_Differences(out, differences);
    }
    int exit = Differences_Lost(out);
    if (exit != exit_code::Done) {
        return exit;
    }
    if (context.Args.Dry_Run) {
        out.Note(QStringLiteral("dry run: nothing written"));
    } else if (differences.empty()) {
        out.Note(QStringLiteral("the device already holds these settings: nothing written"));
        document.insert("verified", true);
    } else {
        exit = Write_And_Verify(editor, out, document);
    }
    out.Result_Document(document);
    return exit;
}
