#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One answer the bridge holds back: the `Transaction_Number`-th transaction
// (counting from 1, as --spoil-once counts) leaves `Late_Ms` milliseconds
// after the device answered it.
struct LateAnswer {
    std::int64_t Transaction_Number = 1;
    int Late_Ms = 0;
};

// The longest hold of --late-once, in milliseconds (ten minutes).
inline constexpr int Longest_Late_Ms = 600000;

// "T:MS" of --late-once: transaction T (from 1), MS milliseconds (1..600000)
// as a decimal or 0x hexadecimal number. Nothing, with a message, when the
// text is not of that form.
std::optional<LateAnswer> Parse_Late_Answer(const QString& text, QString& error);
// Every --late-once given; nothing, with a message, when one is bad or a
// transaction is named twice.
std::optional<std::vector<LateAnswer>> Parse_Late_Answers(const QStringList& texts, QString& error);
