#pragma once

#include <QString>

struct CliArgs;

// One word for a POSIX shell: as it is when it holds only characters no
// shell treats specially, otherwise in single quotes.
QString Shell_Word(const QString& word);

// The spictl command line that repeats an upgrade: the arguments given,
// and where they were not given the port the device waits on and the serial
// and type number the upgrade was to write (the erase may have taken the
// device's own). Nothing of SPI_Hardware.Ini is in it.
QString Repeat_Upgrade_Command(const CliArgs& args, const QString& port, const QString& serial,
                               const QString& type_number);
