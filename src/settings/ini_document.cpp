/*
 * Keeps an INI file as a vector of lines, each with its raw bytes, its own line ending, and a kind
 * and trimmed name that Make_Line works out once. Read and Parse fill the vector and remember the
 * first line ending, which Insert_Line gives every line the program adds. From_Lines starts with
 * the CRLF default. Lookups go through Find_Section and Section_End, which bound the lines of the
 * first header of a name, and values are decoded from stored bytes only when asked for. Bytes
 * joins raw and ending per line, so untouched lines are written back byte for byte.
 */
#include "settings/ini_document.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <limits>

namespace {

// A stateless UTF-8 decoder reports any invalid sequence through hasError; the whole line is then
// reread as Latin-1, which maps each byte to one character.
QString Decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return QString::fromLatin1(bytes);
    }
    return text;
}

bool Same_Name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool Has_Line_Break(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// The leading decimal number of a value with an optional sign, when it lies
// within [low, high].
std::optional<long long> Leading_Integer(const QString& value, long long low, long long high) {
    // Values arrive trimmed. Reading stops at the first non-digit, so "12abc" gives 12, while a
    // lone sign or text starting with a letter gives nothing.
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    const qsizetype first_digit = i;
    long long magnitude = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (value[i].unicode() - u'0');
        // Stopping once magnitude passes high + 1 keeps the sum far from overflow. Allowing high +
        // 1 lets the negative end through: for the 16-bit range, -32768 has magnitude 32768.
        if (magnitude > high + 1) {
            return std::nullopt;
        }
    }
    if (i == first_digit) {
        return std::nullopt;
    }
    const long long number = negative ? -magnitude : magnitude;
    // The range check on the signed value rejects +32768, which passed the loop only because of
    // that allowance.
    if (number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

// Classification works on the decoded, trimmed text. A line starting with '[' is a section only if
// some ']' follows, and its name runs to the last ']', so "[A]x]" names "A]x" and "[A" stays
// Other. Any other line with '=' is a key named by the text before its first '='.
IniDocument::Line IniDocument::Make_Line(const QByteArray& raw, const QByteArray& ending) {
    Line line{raw, ending, Kind::Other, {}};
    const QString text = Decode(raw).trimmed();
    if (text.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (text.startsWith(u'[')) {
        const qsizetype close = text.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = text.mid(1, close - 1).trimmed();
        }
    } else {
        const qsizetype equals = text.indexOf(u'=');
        if (equals >= 0) {
            line.kind = Kind::Key;
            line.name = text.left(equals).trimmed();
        }
    }
    return line;
}

// Splits on LF only, and a CR directly before the LF moves into the ending. CRLF and LF lines
// therefore keep their exact terminators, and a trailing LF adds no empty line. An unterminated
// last line gets an empty ending.
IniDocument IniDocument::Parse(const QByteArray& bytes) {
    IniDocument document;
    document.origin_ = Source::Read;
    qsizetype start = 0;
    bool first_end = true;
    while (start < bytes.size()) {
        const qsizetype feed = bytes.indexOf('\n', start);
        QByteArray raw;
        QByteArray ending;
        if (feed < 0) {
            raw = bytes.mid(start);
            start = bytes.size();
        } else {
            qsizetype end = feed;
            if (end > start && bytes[end - 1] == '\r') {
                --end;
            }
            raw = bytes.mid(start, end - start);
            ending = bytes.mid(end, feed + 1 - end);
            start = feed + 1;
            // Only the first terminated line sets line_end_, so a file with no LF keeps the CRLF
            // default.
            if (first_end) {
                document.line_end_ = ending;
                first_end = false;
            }
        }
        document.lines_.push_back(Make_Line(raw, ending));
    }
    return document;
}

// Gives a Missing, empty document for an empty path or an absent file. A non-file, an oversize
// file, or a failed open or read gives Unreadable, which callers use to avoid rewriting it.
IniDocument IniDocument::Read(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return IniDocument();
    }
    IniDocument unreadable;
    unreadable.origin_ = Source::Unreadable;
    if (!info.isFile() || info.size() > Max_File_Size) {
        return unreadable;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable;
    }
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(Max_File_Size + 1);
    if (bytes.size() > Max_File_Size || file.error() != QFile::NoError) {
        return unreadable;
    }
    return Parse(bytes);
}

IniDocument IniDocument::From_Lines(const QStringList& lines) {
    IniDocument document;
    for (const QString& text : lines) {
        // Every line, the last included, takes CRLF as its ending, and origin stays Missing.
        document.lines_.push_back(Make_Line(text.toUtf8(), document.line_end_));
    }
    return document;
}

qsizetype IniDocument::Find_Section(const QString& section) const {
    const QString wanted = section.trimmed();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && Same_Name(lines_[i].name, wanted)) {
            return static_cast<qsizetype>(i);
        }
    }
    return -1;
}

// Stops at the next header of any name, so blank and Other lines before that header belong to this
// section; for the last section it returns lines_.size().
qsizetype IniDocument::Section_End(qsizetype header) const {
    qsizetype end = header + 1;
    while (end < static_cast<qsizetype>(lines_.size()) &&
           lines_[static_cast<std::size_t>(end)].kind != Kind::Section) {
        ++end;
    }
    return end;
}

bool IniDocument::Has_Keys(const QString& section) const {
    const qsizetype header = Find_Section(section);
    if (header < 0) {
        return false;
    }
    const qsizetype end = Section_End(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        if (line.kind == Kind::Key && !line.name.isEmpty()) {
            return true;
        }
    }
    return false;
}

QStringList IniDocument::Keys(const QString& section) const {
    QStringList keys;
    const qsizetype header = Find_Section(section);
    if (header < 0) {
        return keys;
    }
    const qsizetype end = Section_End(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        if (line.kind == Kind::Key && !line.name.isEmpty() &&
            !keys.contains(line.name, Qt::CaseInsensitive)) {
            keys << line.name;
        }
    }
    return keys;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    const qsizetype header = Find_Section(section);
    if (header < 0) {
        return std::nullopt;
    }
    const QString wanted = key.trimmed();
    const qsizetype end = Section_End(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        if (line.kind != Kind::Key || !Same_Name(line.name, wanted)) {
            continue;
        }
        const QString text = Decode(line.raw);
        // The value starts after the first '=', so "a = b=c" gives "b=c".
        QString value = text.mid(text.indexOf(u'=') + 1).trimmed();
        if (value.size() > Max_Value_Length) {
            qsizetype cut = Max_Value_Length;
            // If the 254th character is a high surrogate, cutting there would split a pair, so the
            // value ends one earlier, at 253 characters.
            if (value[cut - 1].isHighSurrogate()) {
                --cut;
            }
            value.truncate(cut);
        }
        return value;
    }
    return std::nullopt;
}

std::optional<int> IniDocument::Get_Int(const QString& section, const QString& key,
                                        int default_value) const {
    const std::optional<QString> value = Value(section, key);
    if (!value) {
        // A missing key gives the default, while a present key without an in-range number gives
        // nullopt, so callers can tell the two cases apart.
        return default_value;
    }
    const auto number = Leading_Integer(*value, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max());
    if (!number) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<std::int32_t> IniDocument::Get_Long(const QString& section, const QString& key,
                                                  std::int32_t default_value) const {
    const std::optional<QString> value = Value(section, key);
    if (!value) {
        return default_value;
    }
    const auto number = Leading_Integer(*value, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

QString IniDocument::Get_String(const QString& section, const QString& key,
                                const QString& default_value) const {
    return Value(section, key).value_or(default_value);
}

// An unterminated last line first gets the document's ending; otherwise Bytes would run it into
// the inserted line.
void IniDocument::Insert_Line(qsizetype index, const QString& text) {
    if (index > 0) {
        Line& before = lines_[static_cast<std::size_t>(index - 1)];
        if (before.ending.isEmpty()) {
            before.ending = line_end_;
        }
    }
    lines_.insert(lines_.begin() + index, Make_Line(text.toUtf8(), line_end_));
}

bool IniDocument::Put(const QString& section, const QString& key, const QString& value) {
    const QString section_name = section.trimmed();
    const QString key_name = key.trimmed();
    // Every check comes before any change, so a refused call leaves lines_ as it was. The value
    // may be empty or hold '=' or ']'.
    if (section_name.isEmpty() || key_name.isEmpty() || Has_Line_Break(section_name) ||
        Has_Line_Break(key_name) || Has_Line_Break(value) || section_name.contains(u']') ||
        key_name.contains(u'=')) {
        return false;
    }
    const QString key_line = key_name + u'=' + value;
    const qsizetype header = Find_Section(section_name);
    // A blank separator line goes before the new header unless the document is empty or already
    // ends with a blank line.
    if (header < 0) {
        qsizetype at = static_cast<qsizetype>(lines_.size());
        if (at > 0 && lines_.back().kind != Kind::Blank) {
            Insert_Line(at++, QString());
        }
        Insert_Line(at++, u'[' + section_name + u']');
        Insert_Line(at, key_line);
        return true;
    }
    const qsizetype end = Section_End(header);
    // Starting at the header means a section with no keys gets the new key directly below its
    // header, ahead of any trailing blank lines.
    qsizetype last_key = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        Line& line = lines_[static_cast<std::size_t>(i)];
        if (line.kind != Kind::Key) {
            continue;
        }
        if (Same_Name(line.name, key_name)) {
            // Only the first matching key is rewritten, and it keeps its own line ending; later
            // duplicates are left as they are.
            line = Make_Line(key_line.toUtf8(), line.ending);
            return true;
        }
        last_key = i;
    }
    Insert_Line(last_key + 1, key_line);
    return true;
}

bool IniDocument::Delete_Section(const QString& section) {
    bool removed = false;
    // Find_Section runs again after each erase, because the indexes shift; the loop ends when no
    // header of that name remains.
    for (qsizetype header = Find_Section(section); header >= 0; header = Find_Section(section)) {
        lines_.erase(lines_.begin() + header, lines_.begin() + Section_End(header));
        removed = true;
    }
    return removed;
}

QByteArray IniDocument::Bytes() const {
    QByteArray bytes;
    for (const Line& line : lines_) {
        bytes += line.raw;
        bytes += line.ending;
    }
    return bytes;
}
