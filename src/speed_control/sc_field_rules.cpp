/*
 * Validation rules for the editor's fields, each checking entry text against limits. Field_Valid
 * dispatches on a setting's rule to the single checks, taking the drive type, velocity limits,
 * encoder ratio and connected device from the Context. Check_Range both validates the Range text
 * and yields the velocity limits and tooltips that the old layout's VI_Valid and VM_Valid use.
 */
#include "speed_control/sc_field_rules.h"

#include <cmath>

#include "core/fault.h"
#include "core/text_value.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_units.h"

namespace sc_rules {

bool In_Range(const QString& text, double low, double high) {
    const double value = Text_Value(text);
    // Both ends are inclusive.
    return value >= low && value <= high;
}

RangeCheck Check_Range(const QString& text, int drive_type) {
    RangeCheck check;
    const double r = Text_Value(text);
    // Ranges 1 to 8 are valid, fractional ones too, but only whole ones set limits and tooltips.
    if (r < 1 || r > 8) {
        return check;
    }
    check.Valid = true;
    if (r != std::floor(r)) {
        return check;
    }
    struct Limits {
        std::int64_t min;
        std::int64_t max;
    };
    static constexpr Limits table[] = {{200, 100000}, {100, 50000}, {50, 25000}, {20, 10000},
                                       {10, 5000},    {5, 2500},    {2, 1000},   {1, 500}};
    const int range = static_cast<int>(r);
    // Example: range 3 gives 50 to 25000 steps/sec; range 1 on drive type 3 or 4 has its top
    // raised to 60000.
    Limits limits = table[range - 1];
    if (range == 1 && (drive_type == 3 || drive_type == 4)) {
        limits.max = 60000;
    }
    check.Set_Limits = true;
    check.VI_VM_Min = limits.min;
    check.VI_VM_Max = limits.max;
    const QString span = QString::number(limits.min) + QStringLiteral(" to ") +
                         QString::number(limits.max) + QStringLiteral(" steps/sec");
    check.VM_Tooltip = QStringLiteral("Maximum Velocity: ") + span;
    check.VI_Tooltip = QStringLiteral("Initial Velocity: ") + span;
    return check;
}

namespace {

// The version-3 layout has fixed limits; the old one takes them from Range.
struct Limits {
    double Min;
    double Max;
};
Limits Velocity_Limits(SC_Field field, bool v3, std::int64_t min, std::int64_t max) {
    // Version 3 uses the VI and VM settings' own Low and High and ignores the Range limits.
    if (v3) {
        const SC_Place& place = SC_Setting_Of(field).V3;
        return {place.Low, place.High};
    }
    return {static_cast<double>(min), static_cast<double>(max)};
}

}  // namespace

bool VI_Valid(const SC_Entries& e, bool v3, std::int64_t min, std::int64_t max) {
    const Limits limits = Velocity_Limits(SC_Field::VI, v3, min, max);
    // VI is rounded to a whole number before the limit test, and VM must exceed it; with limits 50
    // to 25000, VI 100 with VM 100 fails.
    const auto vi = static_cast<double>(Whole_Number(Text_Value(e.Text(SC_Field::VI, v3))));
    return vi >= limits.Min && vi <= limits.Max && Text_Value(e.Text(SC_Field::VM, v3)) > vi;
}

bool VM_Valid(const SC_Entries& e, bool v3, std::int64_t min, std::int64_t max, int drive_type) {
    const Limits limits = Velocity_Limits(SC_Field::VM, v3, min, max);
    const auto vm = static_cast<double>(Whole_Number(Text_Value(e.Text(SC_Field::VM, v3))));
    // On the old layout, drive types 3 and 4 cap VM at 60000 whatever the range limits.
    if (!v3 && (drive_type == 3 || drive_type == 4) && vm > 60000) {
        return false;
    }
    return Text_Value(e.Text(SC_Field::VI, v3)) < vm && vm >= limits.Min && vm <= limits.Max;
}

bool Analog_Valid(const SC_Entries& e, bool v3, int field) {
    const std::int64_t counts = SC_Analog_Counts(e, v3, field);
    const int input_mode = e.Index(SC_Field::Input_Mode, v3);
    // FS needs at least one count; C starts at 4 mA (205 counts) with the
    // 4-20 mA input.
    const std::int64_t lowest[3] = {1, input_mode == 1 ? 205 : 0, 0};
    // Any field number other than 0 or 1 uses the DB limits; example: with the 4-20 mA input, C at
    // 100 counts fails.
    const int f = field == 0 || field == 1 ? field : 2;
    return counts >= lowest[f] && counts <= SC_Analog_Upper_Counts[f];
}

bool PWM_Valid(const QString& text) {
    // The text is read as hexadecimal through the &H prefix, so "FF" passes and "100" (256) fails.
    const double value = Text_Value(QStringLiteral("&H") + text);
    return value >= 0 && value <= 255;
}

bool PWM_Key_Allowed(int key) {
    // Key 8 is backspace; the other allowed keys are hex digits in either case.
    return key == 8 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ||
           (key >= 'a' && key <= 'f');
}

QString PWM_Lost_Focus_Text(const QString& text) {
    // Upper-cases and pads to two digits, so "a" becomes "0A".
    return text.toUpper().rightJustified(2, QLatin1Char('0'));
}

bool Anti_Stall_Ratio_Valid(const QString& text, float encoder_ratio) {
    const double v = Text_Value(text);
    // Below 1 the ratio is shown M to E, so the ceiling is its inverse plus 0.005 of slack: ratio
    // 0.125 allows up to 8.005. Otherwise the ratio itself is the ceiling, and a zero ratio
    // rejects every value.
    if (encoder_ratio > 0.0f && encoder_ratio < 1.0f) {
        return v > 0 && v <= 1.0 / static_cast<double>(encoder_ratio) + 0.005;
    }
    return v > 0 && static_cast<float>(v) <= encoder_ratio;
}

bool Trigger_Valid(const QString& trigger, const QString& ratio) {
    const double v = Text_Value(trigger);
    // The trigger must be positive and no larger than the value in the ratio box.
    return v > 0 && v <= Text_Value(ratio);
}

bool Period_Valid(const QString& text) {
    return In_Range(text, 0, 2147483648.0);
}

bool MSEL_Valid_Text(const ConnectedDevice& device, const QString& text) {
    const std::int64_t whole = Whole_Number(Text_Value(text));
    // Values outside the signed 16-bit range fail before MSEL_Valid sees them.
    if (whole < -32768 || whole > 32767) {
        return false;
    }
    return MSEL_Valid(device, static_cast<int>(whole));
}

bool UserID_Invalid_On_Leave(const QString& text, bool factory_mode, const QString& device_id) {
    // Fewer than three characters fail; outside factory mode, "KVL" in any case is refused unless
    // it is the device's own ID.
    if (text.size() < 3) {
        return true;
    }
    return !factory_mode && text != device_id && text.toUpper() == QStringLiteral("KVL");
}

bool UserID_Char_Allowed(int position, QChar c) {
    const char16_t code = c.unicode();
    // The first character must be a letter or digit; later ones may be any printable ASCII, space
    // included.
    if (position == 0) {
        return (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z') ||
               (code >= u'a' && code <= u'z');
    }
    return code >= 0x20 && code <= 0x7E;
}

bool Field_Valid(SC_Field field, bool v3, const SC_Entries& entries, const Context& context) {
    const SC_Setting& setting = SC_Setting_Of(field);
    const QString& text = entries.Text(field, v3);
    switch (setting.Rule) {
        case SC_Rule::Always:
            return true;
        case SC_Rule::In_Range:
            return In_Range(text, setting.In(v3).Low, setting.In(v3).High);
        case SC_Rule::Range:
            return Check_Range(text, context.Drive_Type).Valid;
        case SC_Rule::VI:
            return VI_Valid(entries, v3, context.VI_VM_Min, context.VI_VM_Max);
        case SC_Rule::VM:
            return VM_Valid(entries, v3, context.VI_VM_Min, context.VI_VM_Max, context.Drive_Type);
        case SC_Rule::Analog: {
            int slot = 0;
            // Linear search for the field's slot; every field with the Analog rule must appear in
            // SC_Analog_Fields or this runs past it.
            while (SC_Analog_Fields[slot] != field) {
                ++slot;
            }
            return Analog_Valid(entries, v3, slot);
        }
        case SC_Rule::Hex_Byte:
            return PWM_Valid(text);
        case SC_Rule::MSEL:
            // MSEL fails when no device is connected.
            return context.Device != nullptr && MSEL_Valid_Text(*context.Device, text);
        case SC_Rule::AS_Ratio:
            return Anti_Stall_Ratio_Valid(text, context.Encoder_Ratio);
        case SC_Rule::Trigger:
            return Trigger_Valid(text, entries.Text(SC_Field::AS_Ratio, v3));
        case SC_Rule::Period:
            return Period_Valid(text);
    }
    return true;
}

}  // namespace sc_rules
