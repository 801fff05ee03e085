#pragma once

#include <QJsonObject>

class FamilyEditor;
class Output;

// The common end of write and factory: the editor's Set, the device read
// back, and every written field compared with what the device now holds.
// Sets "written" (true, false, or null when a write was sent and nobody
// knows whether the device took it), "verified" (null when nothing was
// checked) and "unverified" (the fields the device does not hold as
// written) in the JSON document; returns the exit code.
int Write_And_Verify(FamilyEditor& editor, const Output& out, QJsonObject& document);
