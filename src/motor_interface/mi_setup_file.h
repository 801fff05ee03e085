#pragma once

#include <QByteArray>
#include <QString>

#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_image.h"

class IniDocument;
struct SharedState;

// Motor Interface setup files (".mot"): INI text with the sections
// "MotorInterface" (the program's version) and "Setup" (the firmware
// version, then the keys of the rows that have a Setup_Order, in that order:
// MRC, MHC, MSEL, HLFFUL, HCDT, CW_CCW). The clock type, the PWM registers
// and the user ID are not kept.

inline const QString MI_Setup_Name = QStringLiteral("MotorSetup.mot");

// The bytes of a setup file for the held image: "[MotorInterface]", an empty
// line, "[Setup]", then the keys; CRLF ends every line.
QByteArray MI_Setup_Bytes(const SharedState& state, const MI_Image& image);

// Writes the setup file whole; the previous file becomes its backup, the
// whole name followed by ".bak" ("Job.mot.bak"). False when the file could
// not be written; the previous file is then intact.
// reason, when given, receives the system's message of a failure.
bool MI_Save_Setup(const SharedState& state, const MI_Image& image, const QString& path,
                   QString* reason = nullptr);

// What a load puts into the controls: the texts of the boxes and lists, the
// selected option buttons, as entries of the fields in Fields. A missing key
// loads the row's Setup_Default; an option whose value is no number is left
// out (its buttons stay as they are).
struct MI_Setup_Values {
    MI_Entries Entries;
    MI_Field_Set Fields;
};
MI_Setup_Values MI_Load_Setup(const IniDocument& file);
