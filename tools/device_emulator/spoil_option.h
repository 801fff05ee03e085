#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "device_model.h"

// The highest reply position: a transaction carries at most 255 bytes.
inline constexpr int Last_Spoil_Position = 254;

// "T:P=V" of --spoil-once: transaction T (from 1), reply position P
// (0..254), value V as a decimal or 0x hexadecimal number 0..255 or one
// character in single quotes ('L'). Nothing, with a message, when the text is
// not of that form.
std::optional<ReplySpoil> Parse_Spoil(const QString& text, QString& error);
// Every --spoil-once given; nothing, with a message, when one is bad or a
// byte is named twice.
std::optional<std::vector<ReplySpoil>> Parse_Spoils(const QStringList& texts, QString& error);
