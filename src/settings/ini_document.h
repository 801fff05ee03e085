#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One INI file held in memory, line by line, with the rules of the Windows
// profile functions. Lines the program does not change keep their bytes and
// their own line ends; lines it writes get the file's line end (the end of
// its first line, CRLF for a new file). Value bytes are read as UTF-8 when
// they are valid UTF-8 and as Latin-1 otherwise, so no byte is lost.
class IniDocument {
  public:
    enum class Source { Missing, Read, Unreadable };

    // Files larger than this are not read (their settings read as missing
    // and they are never rewritten).
    static constexpr qint64 Max_File_Size = 4 * 1024 * 1024;
    // Values are read through a 255-character buffer.
    static constexpr qsizetype Max_Value_Length = 254;

    IniDocument() = default;
    static IniDocument Read(const QString& path);
    static IniDocument Parse(const QByteArray& bytes);
    // A new document made of these lines, each ended with CRLF.
    static IniDocument From_Lines(const QStringList& lines);

    Source Origin() const { return origin_; }

    // Whether the first section of that name holds at least one named key.
    bool Has_Keys(const QString& section) const;
    // The named keys of the first section of that name in the file's order,
    // each name once (as its first line writes it; names match without
    // regard to case).
    QStringList Keys(const QString& section) const;

    // The trimmed value text (cut at Max_Value_Length), nothing when the
    // section or key is missing. Only the first section of a name counts,
    // and in it the first key of a name.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The INI operations' reads on this document: the leading decimal number
    // (optional sign) of the value, the default when the key is missing,
    // nothing when the value holds no number or one outside the range.
    std::optional<int> Get_Int(const QString& section, const QString& key, int default_value) const;
    std::optional<std::int32_t> Get_Long(const QString& section, const QString& key,
                                         std::int32_t default_value) const;
    QString Get_String(const QString& section, const QString& key,
                       const QString& default_value) const;

    // Replaces the value in place, or adds the key after the last key line
    // of its section, or appends the section at the end. False (and nothing
    // changed) for a name or value holding a line break, a key holding "="
    // or an empty key, or a section name holding "]".
    bool Put(const QString& section, const QString& key, const QString& value);
    // Removes every section of that name with all its lines; false when
    // there was none.
    bool Delete_Section(const QString& section);

    QByteArray Bytes() const;

  private:
    enum class Kind { Other, Blank, Section, Key };
    struct Line {
        QByteArray raw;     // the line's bytes without its end
        QByteArray ending;  // "\r\n", "\n" or empty for an unterminated last line
        Kind kind = Kind::Other;
        QString name;  // section or key name, trimmed
    };

    static Line Make_Line(const QByteArray& raw, const QByteArray& ending);
    // Index of the first section header of that name, or -1.
    qsizetype Find_Section(const QString& section) const;
    // One past the last line of the section that starts at header.
    qsizetype Section_End(qsizetype header) const;
    void Insert_Line(qsizetype index, const QString& text);

    std::vector<Line> lines_;
    QByteArray line_end_ = "\r\n";
    Source origin_ = Source::Missing;
};
