/*
 * Parses --spoil-once texts of the form "T:P=V" into ReplySpoil entries, writing a message into
 * error on the first problem. Parse_Spoil checks each part in turn, and Parse_Spoils gathers the
 * list and rejects a second spoil of the same byte.
 */
#include "spoil_option.h"

#include "field_codec.h"

namespace {

// 'L' stands for its Latin-1 code; anything else is a number.
std::optional<std::uint32_t> Byte_Value(const QString& text) {
    // Only an exact three-character quoted form is a character. Its code must fit in one byte, so
    // any character above 0xFF gives nothing.
    if (text.size() == 3 && text.front() == QLatin1Char('\'') && text.back() == QLatin1Char('\'')) {
        const char16_t code = text[1].unicode();
        return code <= 0xFF ? std::optional<std::uint32_t>(code) : std::nullopt;
    }
    return Option_Number(text);
}

}  // namespace

std::optional<ReplySpoil> Parse_Spoil(const QString& text, QString& error) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The '=' is searched only after the colon, so for "2:1=0x4D" T is "2" and P is "1".
    const qsizetype equals = text.indexOf(QLatin1Char('='), colon + 1);
    if (colon < 0 || equals < 0) {
        error = QStringLiteral("--spoil-once %1: expected T:P=V, e.g. 2:1=0x4D").arg(text);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> number = Option_Number(text.left(colon));
    // Transaction numbers count from 1, so 0 is rejected.
    if (!number || *number < 1) {
        error = QStringLiteral("--spoil-once %1: the transaction T counts from 1").arg(text);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> position =
        Option_Number(text.mid(colon + 1, equals - colon - 1));
    if (!position || *position > Last_Spoil_Position) {
        error = QStringLiteral("--spoil-once %1: the position P is a number 0..%2")
                    .arg(text)
                    .arg(Last_Spoil_Position);
        return std::nullopt;
    }
    // Only the value is trimmed; spaces around T or P make those numbers fail to parse.
    const std::optional<std::uint32_t> value = Byte_Value(text.mid(equals + 1).trimmed());
    // This bound matters for numeric input, because a quoted character is already limited to
    // 0..255.
    if (!value || *value > 255) {
        error = QStringLiteral(
                    "--spoil-once %1: the value V is a number 0..255 (decimal or 0x hex) or "
                    "one character in single quotes")
                    .arg(text);
        return std::nullopt;
    }
    return ReplySpoil{.Transaction_Number = *number,
                      .Position = static_cast<int>(*position),
                      .Value = static_cast<std::uint8_t>(*value)};
}

std::optional<std::vector<ReplySpoil>> Parse_Spoils(const QStringList& texts, QString& error) {
    std::vector<ReplySpoil> spoils;
    for (const QString& text : texts) {
        const std::optional<ReplySpoil> spoil = Parse_Spoil(text, error);
        if (!spoil) {
            return std::nullopt;
        }
        // A repeated transaction and position pair is rejected even when both entries give the
        // same value.
        for (const ReplySpoil& earlier : spoils) {
            if (earlier.Transaction_Number == spoil->Transaction_Number &&
                earlier.Position == spoil->Position) {
                error = QStringLiteral("--spoil-once %1: that byte is already spoiled").arg(text);
                return std::nullopt;
            }
        }
        spoils.push_back(*spoil);
    }
    return spoils;
}
