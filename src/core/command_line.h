#pragma once

#include <QString>
#include <QStringList>

struct ConnectedDevice;
struct Options;

// Splits the argument text into at most max_args words at blanks and tabs.
QStringList Get_Command_Line(const QString& argument_text, int max_args);

// Applies the switches of the first four words: the options they turn on,
// and the simulated device, drive types and forced firmware version.
void Apply_Switches(Options& options, ConnectedDevice& device, const QString& argument_text);

// The program's switches, one per line, for --help.
QString Switch_Help_Text();
