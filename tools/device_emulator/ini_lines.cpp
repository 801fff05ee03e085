/*
 * Splits SPI_Hardware.Ini text into lines that keep their own endings, and joins them back
 * unchanged. Accessors tell header names, key names and values.
 */
#include "ini_lines.h"

#include <QList>

std::optional<QByteArray> IniLine::Section() const {
    const QByteArray line = Text.trimmed();
    // The last "]" closes the name, so "[a]b]" names "a]b" and "[]" names an empty section. A "["
    // with no "]" is not a header.
    const qsizetype close = line.lastIndexOf(']');
    if (!line.startsWith('[') || close < 1) {
        return std::nullopt;
    }
    return line.mid(1, close - 1).trimmed();
}

std::optional<QByteArray> IniLine::Key() const {
    const QByteArray line = Text.trimmed();
    const qsizetype equals = line.indexOf('=');
    // A header is never a key line, even when it holds an "=".
    if (line.startsWith('[') || equals < 0) {
        return std::nullopt;
    }
    return line.left(equals).trimmed();
}

QByteArray IniLine::Value() const {
    // The value is not trimmed. On a line without "=", indexOf gives -1, so the whole text comes
    // back.
    return Text.mid(Text.indexOf('=') + 1);
}

std::vector<IniLine> Split_Ini_Lines(const QByteArray& text) {
    // Every piece but the last had a "\n" after it; the last is the text
    // after the final "\n", empty when the file ends with one.
    const QList<QByteArray> pieces = text.split('\n');
    std::vector<IniLine> lines;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QByteArray& piece = pieces[i];
        if (piece.endsWith('\r')) {
            lines.push_back({piece.chopped(1), QByteArrayLiteral("\r\n")});
        } else {
            lines.push_back({piece, QByteArrayLiteral("\n")});
        }
    }
    // "a\nb" gives "a" ending in "\n" and "b" with no ending. Empty text gives no lines, and
    // joining no lines gives the empty text back.
    if (!pieces.last().isEmpty()) {
        lines.push_back({pieces.last(), {}});
    }
    return lines;
}

QByteArray Join_Ini_Lines(const std::vector<IniLine>& lines) {
    QByteArray text;
    for (const IniLine& line : lines) {
        text += line.Text + line.End;
    }
    return text;
}

bool Is_Ini_Name(const std::optional<QByteArray>& found, const char* name) {
    return found && found->compare(name, Qt::CaseInsensitive) == 0;
}
