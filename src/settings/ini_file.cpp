/*
 * Wraps IniDocument in whole-file calls: each one reads and parses the file afresh, so no state is
 * kept between calls. Writes change the parsed document and pass its Bytes to Save_File without a
 * backup name, returning only whether the save succeeded. INI_Write_Lines ignores the current file
 * and writes a fresh document.
 */
#include "settings/ini_file.h"

#include <cmath>

#include "settings/ini_document.h"
#include "settings/safe_save.h"

std::optional<int> INI_Get_Int(const QString& file, const QString& section, const QString& key,
                               int default_value) {
    return IniDocument::Read(file).Get_Int(section, key, default_value);
}

std::optional<std::int32_t> INI_Get_Long(const QString& file, const QString& section,
                                         const QString& key, std::int32_t default_value) {
    return IniDocument::Read(file).Get_Long(section, key, default_value);
}

QString INI_Get_String(const QString& file, const QString& section, const QString& key,
                       const QString& default_value) {
    return IniDocument::Read(file).Get_String(section, key, default_value);
}

bool INI_Put_String(const QString& file, const QString& section, const QString& key,
                    const QString& value) {
    IniDocument document = IniDocument::Read(file);
    // A file that could not be read is never rewritten, so an oversize file's content is not
    // replaced by a one-key file; a missing file is created.
    if (document.Origin() == IniDocument::Source::Unreadable || file.isEmpty()) {
        return false;
    }
    if (!document.Put(section, key, value)) {
        return false;
    }
    return Write_File_Atomically(file, document.Bytes());
}

bool INI_Delete_Section(const QString& file, const QString& section) {
    IniDocument document = IniDocument::Read(file);
    // A missing file or a missing section counts as success with no write; only a parsed file that
    // held the section is saved again.
    switch (document.Origin()) {
        case IniDocument::Source::Missing:
            return true;
        case IniDocument::Source::Unreadable:
            return false;
        case IniDocument::Source::Read:
            break;
    }
    if (!document.Delete_Section(section)) {
        return true;
    }
    return Write_File_Atomically(file, document.Bytes());
}

bool Write_File_Atomically(const QString& path, const QByteArray& contents) {
    return Save_File(path, contents).Saved;
}

bool INI_Write_Lines(const QString& file, const QStringList& lines) {
    return Write_File_Atomically(file, IniDocument::From_Lines(lines).Bytes());
}

QString INI_Bool_Text(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// Words are checked first, then any finite number: "-1" and "0.5" are true and "0" is false.
// Non-finite numbers and any other text give nothing.
std::optional<bool> INI_Bool_Value(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (word.compare(u"False", Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const double number = word.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number != 0;
}
