// spictl factory: the editor's Defaults / Factory followed by Set, verified.
#include <QJsonObject>

#include "cli/commands.h"
#include "cli/difference_report.h"
#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/write_and_verify.h"

int Run_Factory(CliContext& context) {
    const Output& out = context.Out;
    OpenedEditor opened = Open_Editor(context);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    FamilyEditor& editor = *opened.Editor;
    editor.Load_Defaults();
    const std::vector<Field_Difference> differences = editor.Differences();
    QJsonObject document{{"kind", editor.Summary().Kind},
                         {"differences", Differences_Json(differences, QStringLiteral("default"))}};
    if (!out.Json()) {
        Print_Differences(out, differences);
    }
    if (const int lost = Differences_Lost(out)) {
        return lost;
    }
    // The editor's Set writes the whole image, so Factory always writes.
    const int exit = Write_And_Verify(editor, out, document);
    // Written at the end, with "error" and "exit" when the write failed.
    out.Result_Document(document);
    return exit;
}
