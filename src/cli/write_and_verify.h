#pragma once

#include <QJsonObject>

class FamilyEditor;
class Output;

// The common end of write and factory: the editor's Set, the device read
// back, and every written field compared with what the device now holds.
// Adds "written" and "verified" (and "unverified") to the JSON document;
// returns the exit code.
int Write_And_Verify(FamilyEditor& editor, const Output& out, QJsonObject& document);
