#pragma once

#include <QJsonArray>
#include <QString>
#include <vector>

#include "cli/family_editor.h"

class Output;

// The differences between the device and what is to be written, one line
// each: "MRC: 25 -> 30" (device value, then the new value, in the editor's
// units); "none" when there are none.
void Print_Differences(const Output& out, const std::vector<Field_Difference>& differences);
// After Print_Differences: when standard output did not take them, that is
// said and nothing is to be written (exit_code::Failed); 0 otherwise.
int Differences_Lost(const Output& out);
// The same as JSON: [{"name": "MRC", "device": 25, "file": 30}, ...], numbers
// as numbers (an option's caption stays text: "CW").
QJsonArray Differences_Json(const std::vector<Field_Difference>& differences,
                            const QString& new_key);
