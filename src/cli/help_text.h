#pragma once

#include <QString>

// spictl --help, and "spictl COMMAND --help"; nothing for an unknown command.
QString Program_Help();
QString Command_Help(const QString& command);
