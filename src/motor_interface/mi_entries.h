#pragma once

#include <QString>
#include <array>

#include "motor_interface/mi_fields.h"
#include "motor_interface/mi_image.h"

// What the editor's controls hold, without widgets: the text of each box
// and list, the list index of the clock type, the selected button of each
// option pair (0: "Half Step" / "CW", 1: "Full Step" / "CCW").
struct MI_Entries {
    std::array<QString, MI_Field_Count> Text;
    std::array<int, MI_Field_Count> Index{};

    QString& Text_Of(MI_Field field) { return Text[MI_Index(field)]; }
    const QString& Text_Of(MI_Field field) const { return Text[MI_Index(field)]; }
    int& Index_Of(MI_Field field) { return Index[MI_Index(field)]; }
    int Index_Of(MI_Field field) const { return Index[MI_Index(field)]; }
};

// The number an entry stands for, as the change check compares it: the text's
// value (a PWM box's text read as hexadecimal), the clock type's index, the
// value of the selected option button.
double MI_Entry_Number(const MI_Entries& entries, MI_Field field);
// The whole value a write takes from an entry (rounded, halves to even).
int MI_Entry_Value(const MI_Entries& entries, MI_Field field);
// The held values a Set takes from the entries: every field but the user ID,
// which stays as it is.
void MI_Take_Entries(MI_Image& image, const MI_Entries& entries);

// An entry showing a held value: decimal text, two upper-case hexadecimal
// digits for a PWM register, the list index, the option button.
void MI_Show_Held(MI_Entries& entries, MI_Field field, int value);
// Every field of an image into entries (the user ID as it is).
MI_Entries MI_Entries_Of(const MI_Image& image);

// A PWM box's text on leaving: upper case, padded with "0" to two characters.
QString MI_Hex_Text(const QString& text);
