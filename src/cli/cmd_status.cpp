// spictl status: kind, version, user ID and the fault report.
#include <QJsonObject>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "core/device_kind.h"
#include "core/shared_state.h"

// Finds one device, then reports it either as one JSON document or as text lines; a nonzero exit
// from the find is passed on unchanged. A device in its boot loader is described from the find's
// reply alone, any other device through its editor's opening reads.
int Run_Status(CliContext& context) {
    const Output& out = context.Out;
    const LinkSession::Found found = context.Session.Find_Device(out);
    if (found.Exit != 0) {
        return found.Exit;
    }
    // The same keys for every device; null where it has no value.
    QJsonObject json{{"port", context.Session.Port_Name()},
                     {"device_path", Json_Text(context.Session.Port_Path())},
                     {"kind", QJsonValue::Null},
                     {"letter", QJsonValue::Null},
                     {"family_letter", QJsonValue::Null},
                     {"version", QJsonValue::Null},
                     {"user_id", QJsonValue::Null},
                     {"fault", QJsonValue::Null}};
    // Open_Editor refuses a device in its boot loader, so this branch answers without an editor;
    // version, user_id and fault stay null in its JSON.
    if (Device_Kind_Of(found.Letter) == DeviceKind::Boot_Loader) {
        // The boot loader answers "$" and the letter of its device family.
        const QString family = Letter_Text(found.Reply[2]);
        json.insert("kind", "boot loader");
        json.insert("letter", "$");
        json.insert("family_letter", Json_Text(family));
        if (out.Json()) {
            out.Document(json);
        } else {
            // trimmed drops the trailing space when the port has no path, so "port: COM1 " becomes
            // "port: COM1".
            out.Line(QStringLiteral("port: %1 %2")
                         .arg(context.Session.Port_Name(), context.Session.Port_Path())
                         .trimmed());
            out.Line(QStringLiteral("kind: boot loader"));
            out.Line(QStringLiteral("family letter: %1").arg(family));
        }
        return exit_code::Done;
    }
    // Passing found reuses the device already found instead of scanning the ports again.
    OpenedEditor opened = Open_Editor(context, &found);
    if (opened.Exit != 0) {
        return opened.Exit;
    }
    const Device_Summary summary = opened.Editor->Summary();
    json.insert("kind", summary.Kind);
    json.insert("letter", Json_Text(Letter_Text(summary.Letter)));
    json.insert("version", Json_Text(summary.Version));
    json.insert("user_id", Json_Text(summary.User_ID));
    // Fault_Code is empty when the firmware reports no fault; the fault key then stays null in
    // JSON, and the text output says so on its fault line instead.
    if (summary.Fault_Code) {
        json.insert("fault", QJsonObject{{"code", *summary.Fault_Code},
                                         {"short", summary.Fault_Short},
                                         {"text", summary.Fault_Text}});
    }
    if (out.Json()) {
        out.Document(json);
        return exit_code::Done;
    }
    // The text lines follow the JSON keys one by one, and an empty version or user ID prints as an
    // empty value where JSON would hold null.
    out.Line(QStringLiteral("port: %1 %2")
                 .arg(context.Session.Port_Name(), context.Session.Port_Path())
                 .trimmed());
    out.Line(QStringLiteral("kind: ") + summary.Kind);
    out.Line(QStringLiteral("letter: ") + Letter_Text(summary.Letter));
    out.Line(QStringLiteral("version: ") + summary.Version);
    out.Line(QStringLiteral("user ID: ") + summary.User_ID);
    if (summary.Fault_Code) {
        out.Line(QStringLiteral("fault: %1 %2").arg(*summary.Fault_Code).arg(summary.Fault_Short));
        out.Line(QStringLiteral("fault text: ") + summary.Fault_Text);
    } else {
        out.Line(QStringLiteral("fault: not reported by this firmware"));
    }
    return exit_code::Done;
}
