#include "cli/difference_report.h"

#include <QJsonObject>

#include "cli/output.h"

void Print_Differences(const Output& out, const std::vector<Field_Difference>& differences) {
    for (const Field_Difference& difference : differences) {
        out.Line(QStringLiteral("%1: %2 -> %3")
                     .arg(difference.Name, difference.Device_Value, difference.Entry_Value));
    }
}

QJsonArray Differences_Json(const std::vector<Field_Difference>& differences,
                            const QString& new_key) {
    QJsonArray array;
    for (const Field_Difference& difference : differences) {
        array.append(QJsonObject{{"name", difference.Name},
                                 {"device", difference.Device_Value},
                                 {new_key, difference.Entry_Value}});
    }
    return array;
}
