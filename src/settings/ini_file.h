#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// INI access with the rules of the Windows profile functions: section and key
// names match without regard to case, blanks around names and values are
// ignored, the first of duplicate keys wins, values are cut at 254
// characters, CRLF and LF files read alike. Every write goes to a temporary
// file in the same directory that is then moved into place.
//
// Callers pass the file the shared state's INI_File names.

// The leading decimal number of the value (optional sign); the default when
// the file or key is missing; nothing (an error) when the number is outside
// -32768..32767 or the value holds no number.
std::optional<int> INI_Get_Int(const QString& file, const QString& section, const QString& key,
                               int default_value);
// As INI_Get_Int with a 32-bit range.
std::optional<std::int32_t> INI_Get_Long(const QString& file, const QString& section,
                                         const QString& key, std::int32_t default_value);
// The value text, at most 254 characters; the default when missing.
QString INI_Get_String(const QString& file, const QString& section, const QString& key,
                       const QString& default_value);
// Creates the file, section and key as needed; replaces an existing value.
bool INI_Put_String(const QString& file, const QString& section, const QString& key,
                    const QString& value);
// Removes the section header and its keys.
bool INI_Delete_Section(const QString& file, const QString& section);

// Writes the whole text to path through a temporary file synced to disk and
// moved into place; a failure leaves any previous file as it was.
bool Write_File_Atomically(const QString& path, const QByteArray& contents);

// Writes the lines, each followed by CRLF, as a new file through a temporary
// file (the line end of files written on Windows, so setup files move
// between systems unchanged).
bool INI_Write_Lines(const QString& file, const QStringList& lines);

// Booleans as INI files hold them: "-1" for true, "0" for false.
QString INI_Bool_Text(bool value);
// "True" or any non-zero number is true, "False" or 0 is false (words in any
// case, blanks around ignored); nothing for any other text.
std::optional<bool> INI_Bool_Value(const QString& text);
