#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include "emulator_options.h"

// Reads the emulator's options from a command line (the arguments after the
// program's name).
inline bool Read_Options(const QStringList& arguments, EmulatorOptions& options, QString& error) {
    QCommandLineParser parser;
    Add_Emulator_Options(parser);
    if (!parser.parse(QStringList{QStringLiteral("spi-device-emulator")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    return Read_Emulator_Options(parser, options, error);
}
