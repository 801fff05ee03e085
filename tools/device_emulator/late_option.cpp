/*
 * Parses --late-once values of the form T:MS into LateAnswer records, checks the ranges and
 * refuses a transaction named twice. Each refusal writes its message into the caller's `error`.
 */
#include "late_option.h"

#include "field_codec.h"

std::optional<LateAnswer> Parse_Late_Answer(const QString& text, QString& error) {
    // Splits at the first colon, so "40:600:1" leaves "600:1" as MS, which fails.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        error = QStringLiteral("--late-once %1: expected T:MS, e.g. 40:600").arg(text);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> number = Option_Number(text.left(colon));
    // Option_Number allows hex, so "0x28:600" means transaction 40. A T of 0 is refused because
    // counting starts at 1.
    if (!number || *number < 1) {
        error = QStringLiteral("--late-once %1: the transaction T counts from 1").arg(text);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> ms = Option_Number(text.mid(colon + 1));
    // The limit of 1..Longest_Late_Ms also keeps the later cast to int exact.
    if (!ms || *ms < 1 || *ms > static_cast<std::uint32_t>(Longest_Late_Ms)) {
        error = QStringLiteral("--late-once %1: the delay MS is a number of milliseconds 1..%2")
                    .arg(text)
                    .arg(Longest_Late_Ms);
        return std::nullopt;
    }
    return LateAnswer{.Transaction_Number = *number, .Late_Ms = static_cast<int>(*ms)};
}

std::optional<std::vector<LateAnswer>> Parse_Late_Answers(const QStringList& texts,
                                                          QString& error) {
    std::vector<LateAnswer> answers;
    for (const QString& text : texts) {
        const std::optional<LateAnswer> answer = Parse_Late_Answer(text, error);
        if (!answer) {
            return std::nullopt;
        }
        // Any repeat of a transaction number fails the whole list, even when the delays differ.
        for (const LateAnswer& earlier : answers) {
            if (earlier.Transaction_Number == answer->Transaction_Number) {
                error =
                    QStringLiteral("--late-once %1: that transaction is already late").arg(text);
                return std::nullopt;
            }
        }
        answers.push_back(*answer);
    }
    return answers;
}
