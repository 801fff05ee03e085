#pragma once

#include <QString>
#include <map>
#include <optional>

// The two setup-file families.
enum class SetupFamily { Speed_Control, Motor_Interface };

// "Speed Control setup file (.osc)" / "Motor Interface setup file (.mot)".
QString Setup_Family_Text(SetupFamily family);

// What a look at a setup file found before anything is loaded from it.
struct SetupCheck {
    int Exit = 0;  // 0 loadable; exit_code::File_Refused or Wrong_Device
    QString Message;
    std::map<QString, int> Key_Lines;  // [Setup] key -> its line (from 1)
};

// Refuses a setup file that is missing or unreadable, of the other family
// (its first section names the other editor), or damaged: a line that is
// neither blank, a comment, a section nor key=value, a section without its
// "]", a known setting whose value is no number, a NUL byte, or no setting
// at all in [Setup]. The message names the line and the key.
SetupCheck Check_Setup_File(const QString& path, SetupFamily expected);
