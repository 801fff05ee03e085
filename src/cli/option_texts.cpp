/*
 * Maps an option field's button index to the caption the editor window shows, falling back to the
 * bare number.
 */
#include "cli/option_texts.h"

#include <array>

namespace {

// An index outside the list falls back to its digits: index 2 of {"CW", "CCW"} gives "2", and -1
// gives "-1".
QString Pick(std::initializer_list<const char*> captions, int index) {
    if (index >= 0 && index < static_cast<int>(captions.size())) {
        return QString::fromLatin1(captions.begin()[index]);
    }
    return QString::number(index);
}

}  // namespace

QString SC_Option_Text(SC_Field field, bool v3, int index) {
    switch (field) {
        case SC_Field::Sources:
            return Pick({"A1 & A2", "A1 & PWM"}, index);
        case SC_Field::Input_Mode:
            return Pick({"Volts", "4-20 mA", "0-20 mA"}, index);
        case SC_Field::Mtr1_Dir:
        case SC_Field::Mtr2_Dir:
            return Pick({"CW", "CCW"}, index);
        case SC_Field::DCLT:
            return Pick({"Decel", "No Decel"}, index);
        case SC_Field::Half_Full:
            // The order here is the reverse of the Motor Interface's HLFFUL, where index 0 is
            // "Half Step".
            return Pick({"Full Step", "Half Step"}, index);
        default:
            static_cast<void>(v3);
            return QString::number(index);
    }
}

QString MI_Option_Text(MI_Field field, int index) {
    switch (field) {
        case MI_Field::HLFFUL:
            return Pick({"Half Step", "Full Step"}, index);
        case MI_Field::CW_CCW:
            return Pick({"CW", "CCW"}, index);
        default:
            return QString::number(index);
    }
}
