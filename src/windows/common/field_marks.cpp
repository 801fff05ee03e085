/*
 * Shows a field mark as a text colour on its control by passing the mark's colour to
 * Set_Fore_Colour.
 */
#include "windows/common/field_marks.h"

#include <cstdint>

#include "core/colours.h"
#include "windows/common/fore_colour.h"

void Show_Mark(QWidget* widget, Field_Mark mark) {
    // Returning early keeps the control's current colour, so None never resets it to black.
    if (widget == nullptr || mark == Field_Mark::None) {
        return;
    }
    // Any mark without a case of its own below falls back to black.
    std::uint32_t value = colour::Black;
    switch (mark) {
        case Field_Mark::Blue:
            value = colour::Blue;
            break;
        case Field_Mark::Dark_Blue:
            value = colour::Dark_Blue;
            break;
        case Field_Mark::Red:
            value = colour::Red;
            break;
        case Field_Mark::Dark_Red:
            value = colour::Dark_Red;
            break;
        default:
            break;
    }
    Set_Fore_Colour(widget, value);
}
