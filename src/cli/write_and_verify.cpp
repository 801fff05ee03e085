/*
 * Runs the editor's Set and turns its outcome into an exit code, error lines through Output, and
 * the written, verified and unverified keys of the JSON document. The three keys go in first as
 * false, null and an empty array, so they are present on every return; later inserts overwrite
 * them. A refused write maps its Write_Refusal to an exit code. A failure with no refusal is split
 * by Write_Sent into nothing written and a write whose effect is unknown. A successful Set is then
 * judged by the editor's Unverified fields.
 */
#include "cli/write_and_verify.h"

#include <QJsonArray>

#include "cli/difference_report.h"
#include "cli/exit_codes.h"
#include "cli/family_editor.h"
#include "cli/output.h"
#include "cli/write_watch.h"

namespace {

// Reports why nothing was written and returns the given code, so each refusal fits in one return.
int Not_Written(const Output& out, const QString& why, int exit) {
    out.Error(why);
    return exit;
}

}  // namespace

int Write_And_Verify(FamilyEditor& editor, const Output& out, QJsonObject& document) {
    document.insert("written", false);
    document.insert("verified", QJsonValue::Null);
    document.insert("unverified", QJsonArray());
    if (!editor.Set()) {
        switch (editor.Set_Refusal()) {
            // No refusal falls through to the Write_Sent check below.
            case Write_Refusal::None:
                break;
            case Write_Refusal::Layout_Unconfirmed:
                return Not_Written(out, editor.Set_Refusal_Text(), exit_code::No_Device);
            case Write_Refusal::Invalid_Fields:
                return Not_Written(out, editor.Set_Refusal_Text(), exit_code::File_Refused);
            case Write_Refusal::History_Not_Kept:
                return Not_Written(out, editor.Set_Refusal_Text(), exit_code::Failed);
        }
        if (!Write_Sent()) {
            return Not_Written(out,
                               QStringLiteral("the device stopped answering: nothing was written"),
                               exit_code::No_Device);
        }
        // The write went out; whether the device took it is not known.
        document.insert("written", QJsonValue::Null);
        out.Error((editor.Answers_Disagreed()
                       ? QStringLiteral("the device's answers disagree after the write was "
                                        "sent: the write was not confirmed")
                       : QStringLiteral("the device stopped answering after the write was "
                                        "sent: the write was not confirmed")) +
                  QStringLiteral("; the device may hold the new settings or the old ones (run "
                                 "\"spictl read\" to see what it holds)"));
        return exit_code::Write_Unchecked;
    }
    document.insert("written", true);
    const std::vector<Field_Difference> unverified = editor.Unverified();
    // "verified" is true only when no field differs.
    document.insert("verified", unverified.empty());
    if (!unverified.empty()) {
        document.insert("unverified", Differences_Json(unverified, QStringLiteral("written")));
        out.Error(QStringLiteral("the device does not hold what was written:"));
        for (const Field_Difference& field : unverified) {
            // Each line gives the field, what the device holds and then what was written.
            out.Error(QStringLiteral("  %1: holds %2, written %3")
                          .arg(field.Name, field.Device_Value, field.Entry_Value));
        }
        return exit_code::Not_Verified;
    }
    out.Note(QStringLiteral("written and verified"));
    return exit_code::Done;
}
