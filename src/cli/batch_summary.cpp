/*
 * Turns each device's result into the batch's output. Result_Text picks the wording for a device
 * from its command, exit code and result document through the helpers here. Summary_Table aligns
 * those texts into columns under a heading, Summary_Documents builds the JSON array instead, and
 * Worst_Exit reduces the exit codes to one.
 */
#include "cli/batch_summary.h"

#include <QJsonValue>
#include <algorithm>

#include "cli/exit_codes.h"

namespace {

QString Text_Of(const QJsonObject& document, const char* key) {
    const QJsonValue value = document.value(QLatin1String(key));
    // Numbers are printed without trailing zeros; a missing key or another type gives an empty
    // string.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

QString Or_Unknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

QString Status_Result(const QJsonObject& document) {
    if (document.value("kind").toString() == u"boot loader") {
        return QStringLiteral("in its boot loader (family %1)")
            .arg(Text_Of(document, "family_letter"));
    }
    QString text = QStringLiteral("version ") + Text_Of(document, "version");
    const QJsonObject fault = document.value("fault").toObject();
    // A fault object with code 0 adds nothing.
    if (!fault.isEmpty() && fault.value("code").toInt() != 0) {
        text +=
            QStringLiteral(", fault %1 %2").arg(Text_Of(fault, "code"), Text_Of(fault, "short"));
    }
    return text;
}

QString Upgrade_Result(const QJsonObject& document) {
    QString text =
        QStringLiteral("%1 -> %2 %3")
            .arg(Or_Unknown(Text_Of(document, "installed_version")),
                 Or_Unknown(Text_Of(document, "upgrade_version")), Text_Of(document, "result"));
    // Added when the upgrade left the device waiting in its boot loader.
    if (document.value("left_in_boot_loader").toBool()) {
        text += QStringLiteral(": waits in its boot loader");
    }
    return text;
}

QString Write_Result(const QJsonObject& document) {
    // The count of entries in differences, which the text reports as changed or to change.
    const int changed = static_cast<int>(document.value("differences").toArray().size());
    if (document.value("dry_run").toBool()) {
        return QStringLiteral("dry run: %1 to change, nothing written").arg(changed);
    }
    if (!document.value("written").toBool()) {
        return QStringLiteral("already held: nothing written");
    }
    return QStringLiteral("%1 written, %2")
        .arg(changed)
        .arg(document.value("verified").toBool() ? QStringLiteral("verified")
                                                 : QStringLiteral("NOT verified"));
}

}  // namespace

QString Minutes_Seconds(qint64 milliseconds) {
    // Rounds to the nearest second: 65499 ms gives 65 s, "1:05"; 65500 ms gives 66 s, "1:06".
    const qint64 seconds = (milliseconds + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int Worst_Exit(const std::vector<BatchDevice>& devices) {
    int worst = exit_code::Done;
    for (const BatchDevice& device : devices) {
        // Skipped devices do not count, so with every device skipped the result is Done.
        if (device.Skipped.isEmpty()) {
            worst = std::max(worst, device.Exit);
        }
    }
    return worst;
}

QString Result_Text(const QString& command, const BatchDevice& device) {
    if (!device.Skipped.isEmpty()) {
        return QStringLiteral("skipped: ") + device.Skipped;
    }
    const QJsonObject& document = device.Document;
    // An upgrade with a result is described by it even when its exit code is not Done.
    if (command == u"upgrade" && document.contains("result")) {
        return Upgrade_Result(document);
    }
    if (device.Exit != exit_code::Done) {
        const QString error = document.value("error").toString();
        return QStringLiteral("exit %1: %2")
            .arg(device.Exit)
            .arg(error.isEmpty() ? QStringLiteral("no result") : error);
    }
    if (command == u"status") {
        return Status_Result(document);
    }
    // Reached for commands other than upgrade and status with exit Done, and for an upgrade that
    // is Done but has no result.
    return Write_Result(document);
}

QStringList Summary_Table(const QString& command, const std::vector<BatchDevice>& devices) {
    std::vector<QStringList> rows{{QStringLiteral("PORT"), QStringLiteral("DEVICE"),
                                   QStringLiteral("TIME"), QStringLiteral("RESULT")}};
    for (const BatchDevice& device : devices) {
        rows.push_back(
            {device.Port, device.Device.isEmpty() ? QStringLiteral("-") : device.Device,
             device.Skipped.isEmpty() ? Minutes_Seconds(device.Milliseconds) : QStringLiteral("-"),
             Result_Text(command, device)});
    }
    // Only the first three columns are padded, each to its widest cell plus two blanks; the last
    // is left ragged.
    qsizetype widths[3] = {0, 0, 0};
    for (const QStringList& row : rows) {
        for (int column = 0; column < 3; ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < 3; ++column) {
            line += row[column].leftJustified(widths[column] + 2);
        }
        lines << line + row[3];
    }
    return lines;
}

QJsonArray Summary_Documents(const std::vector<BatchDevice>& devices) {
    QJsonArray documents;
    for (const BatchDevice& device : devices) {
        if (!device.Skipped.isEmpty()) {
            documents.append(QJsonObject{{"port", device.Port},
                                         {"device", device.Device},
                                         {"skipped", device.Skipped},
                                         {"exit", exit_code::Done}});
            continue;
        }
        // The device's own document is copied, and port, exit and seconds are set over any keys of
        // the same name.
        QJsonObject document = device.Document;
        document.insert("port", device.Port);
        document.insert("exit", device.Exit);
        // Cut to tenths: 1234 ms gives 12, hence 1.2 seconds.
        document.insert("seconds", static_cast<double>(device.Milliseconds / 100) / 10.0);
        documents.append(document);
    }
    return documents;
}
