/*
 * Checks a setup file line by line before any of it is loaded, refusing a missing, oversized,
 * unreadable, damaged or other-family file with an exit code and a message. The scan tracks the
 * current section, the first section seen, and the [Setup] keys with the line where each first
 * appears. It checks numeric settings against the expected family's key list. The family and
 * empty-[Setup] checks run only after every line has passed, so a damaged line is reported before
 * a wrong family.
 */
#include "cli/setup_check.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include "cli/exit_codes.h"
#include "motor_interface/mi_settings.h"
#include "settings/ini_document.h"
#include "speed_control/sc_settings.h"

namespace {

// The first-section name that marks each family's file.
QString Section_Of(SetupFamily family) {
    return family == SetupFamily::Speed_Control ? QStringLiteral("Speed Control")
                                                : QStringLiteral("MotorInterface");
}

// The [Setup] keys whose values are numbers.
QSet<QString> Number_Keys(SetupFamily family) {
    // Keys are lower-cased so that the lookup in Check_Setup_File ignores case; Speed Control
    // settings without a Setup_Key add nothing.
    QSet<QString> keys;
    if (family == SetupFamily::Speed_Control) {
        for (const SC_Setting& setting : SC_All_Settings()) {
            if (setting.Setup_Key != nullptr) {
                keys.insert(QString::fromLatin1(setting.Setup_Key).toLower());
            }
        }
    } else {
        for (MI_Field field : MI_Setup_Fields()) {
            keys.insert(QString::fromLatin1(MI_Setting_Of(field).Name).toLower());
        }
    }
    return keys;
}

bool Is_Number(const QString& value) {
    // The pattern is anchored only at the start, so a value counts as a number when its trimmed
    // text begins with one: "12", "-3." or ".5".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    return number.match(value.trimmed()).hasMatch();
}

SetupCheck Refuse(int exit, const QString& message) {
    SetupCheck check;
    check.Exit = exit;
    check.Message = message;
    return check;
}

}  // namespace

QString Setup_Family_Text(SetupFamily family) {
    return family == SetupFamily::Speed_Control
               ? QStringLiteral("Speed Control setup file (.osc)")
               : QStringLiteral("Motor Interface setup file (.mot)");
}

SetupCheck Check_Setup_File(const QString& path, SetupFamily expected) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return Refuse(exit_code::File_Refused, QStringLiteral("%1: no such file").arg(path));
    }
    // A directory, or a file larger than IniDocument::Max_File_Size, is refused before it is
    // opened.
    if (!info.isFile() || info.size() > IniDocument::Max_File_Size) {
        return Refuse(exit_code::File_Refused, QStringLiteral("%1: not a setup file").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refuse(exit_code::File_Refused,
                      QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    const QSet<QString> number_keys = Number_Keys(expected);
    const SetupFamily other = expected == SetupFamily::Speed_Control ? SetupFamily::Motor_Interface
                                                                     : SetupFamily::Speed_Control;

    SetupCheck check;
    QString first_section;
    QString section;
    int setup_keys = 0;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QByteArray raw = lines[i];
        // Dropping a final carriage return lets a file with CRLF line ends number its lines the
        // same way.
        if (raw.endsWith('\r')) {
            raw.chop(1);
        }
        if (raw.contains('\0')) {
            return Refuse(
                exit_code::File_Refused,
                QStringLiteral("%1: line %2 is damaged (binary data)").arg(path).arg(number));
        }
        // Latin-1 decoding maps each byte to one character, so no byte can make the decoding fail.
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            // Text after "]" is ignored; the first section seen decides the file's family below.
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            if (end < 0) {
                return Refuse(exit_code::File_Refused,
                              QStringLiteral("%1: line %2 is damaged: a section name without \"]\"")
                                  .arg(path)
                                  .arg(number));
            }
            section = line.mid(1, end - 1).trimmed();
            if (first_section.isEmpty()) {
                first_section = section;
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Besides lines without "=", a line starting with "=" (an empty key) is refused; key=value
        // lines in every section are checked this way, not only those in [Setup].
        if (equals <= 0) {
            return Refuse(exit_code::File_Refused,
                          QStringLiteral("%1: line %2 is damaged: not a key=value line")
                              .arg(path)
                              .arg(number));
        }
        if (section.compare(QStringLiteral("Setup"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        ++setup_keys;
        // A key repeated in [Setup] keeps the line of its first occurrence; Key_Lines keeps the
        // key's case as written.
        if (!check.Key_Lines.contains(key)) {
            check.Key_Lines[key] = number;
        }
        if (number_keys.contains(key.toLower()) && !Is_Number(value)) {
            return Refuse(exit_code::File_Refused,
                          QStringLiteral("%1: line %2, key %3: \"%4\" is not a number")
                              .arg(path)
                              .arg(number)
                              .arg(key, value));
        }
    }

    // A file whose first section belongs to the other family gets Wrong_Device; any other first
    // section, or none, gets File_Refused below.
    if (first_section.compare(Section_Of(other), Qt::CaseInsensitive) == 0) {
        return Refuse(exit_code::Wrong_Device,
                      QStringLiteral("%1 is a %2, not a %3")
                          .arg(path, Setup_Family_Text(other), Setup_Family_Text(expected)));
    }
    if (first_section.compare(Section_Of(expected), Qt::CaseInsensitive) != 0) {
        return Refuse(exit_code::File_Refused,
                      QStringLiteral("%1 is no %2: it does not begin with [%3]")
                          .arg(path, Setup_Family_Text(expected), Section_Of(expected)));
    }
    if (setup_keys == 0) {
        return Refuse(
            exit_code::File_Refused,
            QStringLiteral("%1 is damaged: its [Setup] section holds no settings").arg(path));
    }
    return check;
}
