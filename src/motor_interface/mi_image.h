#pragma once

#include <QString>
#include <optional>

#include "motor_interface/mi_fields.h"

// The drive classes of the Motor Interface, numbered as MI_Drive_Type holds
// them: 'M' M-class, 'L' L-class, 'H', 'l' and 'h' H-class.
enum class MI_Class : int { M = 2, H = 3, L = 5 };

// The class a type letter names; nothing for a letter that is no Motor
// Interface's.
std::optional<MI_Class> MI_Class_Of_Letter(int letter);
// The class MI_Drive_Type holds (0, before any read, counts as M-class:
// only the H-class and the L-class change a layout).
MI_Class MI_Class_Of(int drive_type);

// The Motor Interface settings as last read from the device, written to it
// or adopted as defaults. Setup files save it.
struct MI_Image {
    int MRC = 0;
    int MHC = 0;
    int MSEL = 0;    // 256 held as 256
    int HLFFUL = 0;  // nonzero: half step
    int HCDT = 0;    // 0..65535 ms
    int CW_CCW = 0;  // 0 CW, nonzero CCW
    int CLKTYP = 0;
    int PWMMSK = 0;
    int PWMPER = 0;
    int PWMSFRQ = 0;
    int PWMCTL = 0;
    QString User_ID;  // empty when the device holds three spaces

    friend bool operator==(const MI_Image&, const MI_Image&) = default;
};

// The default parameter set that Defaults restores below firmware 3.0, filled
// by every full read of a 2.x drive. The PWM registers are not used; MSEL is
// held as read (0 meaning 256).
using MI_Defaults = MI_Image;

// A held value by field (the user ID has none: 0).
int MI_Held_Value(const MI_Image& image, MI_Field field);
void MI_Put_Held(MI_Image& image, MI_Field field, int value);

// The factory settings of a class: 25 %, 5 %, 256 microsteps, full step,
// 500 ms, CCW, Step/Dir, "KVL", and the class's PWM registers.
MI_Image MI_Factory_Image(MI_Class drive_class);
// The class's PWM registers into an image.
void MI_Put_Factory_PWM(MI_Image& image, MI_Class drive_class);

// The user ID the factory gives every drive; not to be entered anew.
inline const QString MI_Factory_User_ID = QStringLiteral("KVL");
