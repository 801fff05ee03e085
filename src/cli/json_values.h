#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The values of spictl's JSON documents: a number is a JSON number, no value
// is null, so that every document of a command has the same keys whatever
// the device holds.

// A number where the text is a decimal number as the editors and setup files
// write them ("31", "-2", "0.75"; no leading zeros, no exponent), else the
// text itself ("CCW", "&H0F"); null for an empty text.
QJsonValue Json_Number_Or_Text(const QString& text);
// A text that stays text whatever it holds (a version, a user ID, a letter);
// null when empty.
QJsonValue Json_Text(const QString& text);
// A device's identification letter as text; empty for a byte that is no
// printable letter.
QString Letter_Text(int letter);
// The [Setup] section of a setup file, keyed by its keys, each value as
// Json_Number_Or_Text reads it; the firmware version the section also keeps
// ("Ver") is left out.
QJsonObject Json_Setup_Values(const QByteArray& setup_file);
