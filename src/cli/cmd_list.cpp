// spictl list: every device the ports' scan meets, one line each.
#include <QJsonArray>
#include <QJsonObject>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "core/device_kind.h"
#include "core/shared_state.h"

int Run_List(CliContext& context) {
    const Output& out = context.Out;
    QJsonArray devices;
    // Saved once, so that after each device read by its editor the ConnectedDevice part of state
    // can be put back.
    const ConnectedDevice before = context.State;
    // Called once for each device the scan identifies; each call adds a JSON object and, without
    // --json, also prints one tab-separated line.
    const auto listing = [&](int letter, const IdentifyCells& reply) {
        // The same keys for every device; null where it has no value.
        QJsonObject device{{"port", context.Session.Port_Name()},
                           {"device_path", Json_Text(context.Session.Port_Path())},
                           {"kind", QJsonValue::Null},
                           {"letter", Json_Text(Letter_Text(letter))},
                           {"family_letter", QJsonValue::Null},
                           {"version", QJsonValue::Null},
                           {"user_id", QJsonValue::Null}};
        // A boot loader is not read; its third identify cell gives the family letter shown.
        if (Device_Kind_Of(letter) == DeviceKind::Boot_Loader) {
            device.insert("kind", "boot loader");
            device.insert("family_letter", Json_Text(Letter_Text(reply[2])));
        } else {
            std::unique_ptr<FamilyEditor> editor = Editor_For(letter, context);
            // When the read fails, the kind comes from the letter alone, and version and user ID
            // stay null.
            if (editor->Open_Reads()) {
                const Device_Summary summary = editor->Summary();
                device.insert("kind", summary.Kind);
                device.insert("version", Json_Text(summary.Version));
                device.insert("user_id", Json_Text(summary.User_ID));
            } else {
                device.insert("kind", Device_Kind_Of(letter) == DeviceKind::Speed_Control
                                          ? "Speed Control"
                                          : "Motor Interface");
                out.Note(QStringLiteral("%1 answered the identification but not the read")
                             .arg(context.Session.Port_Name()));
            }
            // The next device starts from what the switches said.
            static_cast<ConnectedDevice&>(context.State) = before;
        }
        if (!out.Json()) {
            const auto field = [&device](const char* key) {
                // A null value gives empty text, printed as "-" so that every line keeps six
                // columns; family_letter appears only in JSON.
                const QString text = device.value(QLatin1String(key)).toString();
                return text.isEmpty() ? QStringLiteral("-") : text;
            };
            out.Line(QStringList{field("port"), field("device_path"), field("kind"),
                                 field("letter"), field("version"), field("user_id")}
                         .join(QLatin1Char('\t')));
        }
        devices.append(device);
    };
    // The count of devices found is all that decides between Done and No_Device.
    const int count = context.Session.List_Devices(out, listing);
    // Written at the end: a listing that found nothing carries the error.
    out.Result_Document(QJsonObject{{"devices", devices}});
    return count > 0 ? exit_code::Done : exit_code::No_Device;
}
