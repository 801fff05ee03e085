#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "motor_interface/mi_image.h"

class IniDocument;
struct SharedState;

// Motor Interface setup files (".mot"): INI text with the sections
// "MotorInterface" (the program's version) and "Setup" (the firmware
// version, then MRC, MHC, MSEL, HLFFUL, HCDT, CW_CCW). The clock type, the PWM
// registers and the user ID are not kept.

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

// What a load puts into the controls: the texts of the run and hold current,
// microsteps and delay time, and the step-mode and direction buttons (true:
// "Half Step", "CCW"). A missing key loads its default (25, 5, 256, full
// step, 500, CW); an option whose value is no number is left as it is.
struct MI_Setup_Values {
    QString MRC;
    QString MHC;
    QString MSEL;
    QString HCDT;
    std::optional<bool> Half_Step;
    std::optional<bool> CCW;
};
MI_Setup_Values MI_Load_Setup(const IniDocument& file);
