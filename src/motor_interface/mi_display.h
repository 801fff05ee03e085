#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"

struct Options;

// What the Motor Interface editor shows for a drive, decided without widgets.

// The microstep list: 2 .. 256, and 1, 100, 108, 127, 180 and 200 too for an
// L-class drive or an M-class drive from 3.0.
std::vector<int> MI_MSEL_List(const MI_Drive& drive);

// The list's entries for a value: the list itself, and a value the list does
// not hold (a reply's odd byte) added in its place, marked as unusual, so the
// list never shows another value than the device's.
struct MI_MSEL_Items {
    QStringList Items;
    int Selected = -1;
};
MI_MSEL_Items MI_MSEL_Items_For(const MI_Drive& drive, int value);
inline const QString MI_Unusual_MSEL_Suffix = QStringLiteral(" (unusual)");

// Which View menu entries show: none unless the drive has views (an L-class
// drive, or an M-class drive from 2.0) and -p or -D is on; "Motor Parameters"
// with -p; "Default Parameters" below 3.0 with -D.
struct MI_View_Menus {
    bool Menu = false;
    bool Motor = false;
    bool Defaults = false;
};
MI_View_Menus MI_View_Menus_For(const MI_Drive& drive, const Options& options);

// The settings frame's caption and the Defaults button's caption after a read.
struct MI_Captions {
    QString Frame;
    QString Defaults_Button;  // "Defaults" or, from 3.0 with the long caption, "Factory"
};
MI_Captions MI_Captions_For(const MI_Drive& drive, const QString& version_text,
                            const QString& user_id, MI_View view);

// What a read shows and where: frames, controls and the window's height.
struct MI_Frames {
    bool PWM = false;
    bool Settings = false;
    bool User_ID = false;
    bool Clock_Type = false;
    bool Fault = false;
    bool Direction = false;
    bool MSEL = false;       // the "MSEL:" label and list (else the step-mode options)
    MI_Field_Set Shown;      // the fields whose controls show (a number box: with its caption,
                             // spinner and unit): those the drive's parameter block carries
    int MSEL_Label_Top = 0;  // twips, inside the settings frame
    int MSEL_Top = 0;
    int Height = 2640;  // the window's height, twips
    int Buttons_Top = 1590;
    int Status_Top = 1650;
    int Delay_Counts_Top = 1450;
};
MI_Frames MI_Frames_For(const MI_Drive& drive, MI_View view);

// Whether the direction controls show: always from 3.0 and on H-class drives;
// otherwise not when the tenfold version is 12, 20 or below 11.
bool MI_Direction_Shown(const MI_Drive& drive);

// The fault box's text colour: dark green for no fault, dark red otherwise.
std::uint32_t MI_Fault_Colour(int code);
