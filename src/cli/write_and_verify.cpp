#include "cli/write_and_verify.h"

#include "cli/difference_report.h"
#include "cli/exit_codes.h"
#include "cli/family_editor.h"
#include "cli/output.h"

int Write_And_Verify(FamilyEditor& editor, const Output& out, QJsonObject& document) {
    if (!editor.Set()) {
        document.insert("written", false);
        switch (editor.Set_Refusal()) {
            case Write_Refusal::None:
                break;
            case Write_Refusal::Layout_Unconfirmed:
                out.Error(editor.Set_Refusal_Text());
                return exit_code::No_Device;
            case Write_Refusal::Invalid_Fields:
                out.Error(editor.Set_Refusal_Text());
                return exit_code::File_Refused;
            case Write_Refusal::History_Not_Kept:
                out.Error(editor.Set_Refusal_Text());
                return exit_code::Failed;
        }
        out.Error(editor.Answers_Disagreed()
                      ? QStringLiteral("the device's answers disagree: the write was not "
                                       "confirmed (run \"spictl read\" to see what it holds)")
                      : QStringLiteral("the device stopped answering: the write was not "
                                       "confirmed"));
        return exit_code::No_Device;
    }
    document.insert("written", true);
    const std::vector<Field_Difference> unverified = editor.Unverified();
    document.insert("verified", unverified.empty());
    if (!unverified.empty()) {
        document.insert("unverified", Differences_Json(unverified, QStringLiteral("written")));
        out.Error(QStringLiteral("the device does not hold what was written:"));
        for (const Field_Difference& field : unverified) {
            out.Error(QStringLiteral("  %1: holds %2, written %3")
                          .arg(field.Name, field.Device_Value, field.Entry_Value));
        }
        return exit_code::Not_Verified;
    }
    out.Note(QStringLiteral("written and verified"));
    return exit_code::Done;
}
