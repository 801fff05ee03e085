#pragma once

#include <QString>
#include <QStringList>

struct SharedState;

// Splits the argument text into at most max_args words at blanks and tabs.
QStringList Get_Command_Line(const QString& argument_text, int max_args);

// Applies the switches of the first four words to the state.
void Apply_Switches(SharedState& state, const QString& argument_text);

// The program's switches, one per line, for --help.
QString Switch_Help_Text();
