/*
 * Turns the editor's field differences into text lines or a JSON array, and tells a write to stop
 * when the printed lines were lost. Print_Differences is called before Differences_Lost, which
 * judges the output afterwards; an empty list prints nothing.
 */
#include "cli/difference_report.h"

#include <QJsonObject>

#include "cli/exit_codes.h"
#include "cli/json_values.h"
#include "cli/output.h"

void Print_Differences(const Output& out, const std::vector<Field_Difference>& differences) {
    for (const Field_Difference& difference : differences) {
        out.Line(QStringLiteral("%1: %2 -> %3")
                     .arg(difference.Name, difference.Device_Value, difference.Entry_Value));
    }
}

int Differences_Lost(const Output& out) {
    // JSON mode prints no lines, so only a lost text output returns exit_code::Failed.
    if (out.Json() || !out.Lost()) {
        return 0;
    }
    out.Error(
        QStringLiteral("the differences could not be shown: nothing was written to the "
                       "device"));
    return exit_code::Failed;
}

QJsonArray Differences_Json(const std::vector<Field_Difference>& differences,
                            const QString& new_key) {
    QJsonArray array;
    for (const Field_Difference& difference : differences) {
        // The caller picks the key for the entry value, while the device value is always under
        // "device".
        array.append(QJsonObject{{"name", difference.Name},
                                 {"device", Json_Number_Or_Text(difference.Device_Value)},
                                 {new_key, Json_Number_Or_Text(difference.Entry_Value)}});
    }
    return array;
}
