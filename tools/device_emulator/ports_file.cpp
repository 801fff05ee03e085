#include "ports_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <vector>

#include "ini_lines.h"

namespace {

bool Is_Ports_Header(const IniLine& line) {
    return Is_Ini_Name(line.Section(), "Ports");
}

// The end of the file's first ended line; CRLF when no line has one.
QByteArray Line_End_Of(const std::vector<IniLine>& lines) {
    const auto ended =
        std::find_if(lines.begin(), lines.end(), [](const IniLine& l) { return !l.End.isEmpty(); });
    return ended == lines.end() ? QByteArrayLiteral("\r\n") : ended->End;
}

}  // namespace

QByteArray With_Com1(const QByteArray& existing, const QString& device_path) {
    std::vector<IniLine> lines = Split_Ini_Lines(existing);
    const QByteArray end = Line_End_Of(lines);
    const QByteArray com1 = "COM1=" + device_path.toUtf8();

    std::vector<IniLine> added;
    std::size_t at = lines.size();
    const auto header = std::find_if(lines.begin(), lines.end(), Is_Ports_Header);
    if (header == lines.end()) {
        if (!lines.empty() && !lines.back().Text.trimmed().isEmpty()) {
            added.push_back({{}, end});  // a blank line before the new section
        }
        added.push_back({QByteArrayLiteral("[Ports]"), end});
    } else {
        at = static_cast<std::size_t>(header - lines.begin()) + 1;
        for (std::size_t i = at; i < lines.size() && !lines[i].Section(); ++i) {
            const std::optional<QByteArray> key = lines[i].Key();
            if (Is_Ini_Name(key, "COM1")) {
                lines[i].Text = com1;
                return Join_Ini_Lines(lines);
            }
            if (key) {
                at = i + 1;
            }
        }
    }
    added.push_back({com1, end});
    if (at > 0 && lines[at - 1].End.isEmpty()) {
        lines[at - 1].End = end;  // the old last line had no end of its own
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    return Join_Ini_Lines(lines);
}

bool Write_Ports_File(const QString& path, const QString& device_path, QString& error) {
    QByteArray existing;
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            error = old.errorString();
            return false;
        }
        existing = old.readAll();
        if (old.error() != QFileDevice::NoError) {
            error = old.errorString();
            return false;
        }
    }
    // QSaveFile writes beside the file and renames over it on commit, so a
    // program reading the file meanwhile sees the old text or the new one.
    const QByteArray text = With_Com1(existing, device_path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = file.errorString().isEmpty() ? QStringLiteral("the file could not be written")
                                             : file.errorString();
        return false;
    }
    return true;
}
