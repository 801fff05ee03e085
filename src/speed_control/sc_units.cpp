/*
 * Converts the analog fields and the anti-stall periods between the counts the device holds and
 * the text shown in a chosen unit. Two private tables give the scale, format and caption for each
 * analog code and each period caption. The analog functions keep the count behind each field in
 * SC_Entries next to its text and unit, so a unit switch shows the same count again. Period
 * captions cycle through their table by each row's Next.
 */
#include "speed_control/sc_units.h"

#include <array>

#include "core/text_value.h"
#include "speed_control/sc_entries.h"

namespace {

constexpr double Volts_Per_Count = 5.0 / 1024.0;
constexpr double MA_Per_Count = 20.0 / 1024.0;

// Display parameters of one analog unit code.
struct Analog_Unit_Row {
    int Code;
    double Lower;  // lower limit of FS and C (counts: see Lower_Counts)
    // Shown units per count: a shown value is counts x Count_Scale.
    double Count_Scale;
    const char* Format;
    const char* Caption;
};

// The 4-20 mA lower limit is 205 counts, which is 205 x 20 / 1024, about 4.004 mA.
constexpr std::array<Analog_Unit_Row, 4> Analog_Units = {{
    {SC_Unit::Counts, 1.0, 1.0, "0", "Cts"},
    {SC_Unit::Volts, Volts_Per_Count, Volts_Per_Count, "0.000", "Volts"},
    {SC_Unit::MA_4_20, MA_Per_Count * 205.0, MA_Per_Count, "0.00", "mA"},
    {SC_Unit::MA_0_20, MA_Per_Count, MA_Per_Count, "0.00", "mA"},
}};

// In counts with 4-20 mA selected, FS and C start at 4 / 20 of full scale.
constexpr double Lower_Counts_4_20 = 4.0 / 20.0 * 1023.0;

const Analog_Unit_Row& Unit_Row(int code) {
    for (const Analog_Unit_Row& row : Analog_Units) {
        if (row.Code == code) {
            return row;
        }
    }
    return Analog_Units[3];  // any other code converts as milliamps
}

struct Period_Unit_Row {
    const char* Caption;
    double Scale;  // nanoseconds per shown unit
    const char* Format;
    const char* Next;
};

// Next forms a ring: nSec, mSec, Sec, then back to nSec. Each Next names a listed caption, so
// looking it up never fails.
constexpr std::array<Period_Unit_Row, 3> Period_Units = {{
    {"nSec", 1.0, "0", "mSec"},
    {"mSec", 1000.0, "0.000", "Sec"},
    {"Sec", 1000000.0, "0.000000", "nSec"},
}};

const Period_Unit_Row* Period_Row(const QString& caption) {
    for (const Period_Unit_Row& row : Period_Units) {
        if (caption == QLatin1String(row.Caption)) {
            return &row;
        }
    }
    return nullptr;
}

QString Period_Format(const QString& caption) {
    const Period_Unit_Row* row = Period_Row(caption);
    // An unknown caption formats as a whole number.
    return QLatin1String(row != nullptr ? row->Format : "0");
}

}  // namespace

std::int64_t Analog_Text_To_Counts(const QString& text, int unit_code) {
    const float x = static_cast<float>(Text_Value(text));
    // Tests bits, not equality: the Counts bit wins over the others, then the Volts bit, and every
    // other code converts as milliamps. For example, "2.5" V gives 2560 / 5 = 512, and "10" mA
    // gives 10 / 20 x 1024 = 512.
    if ((unit_code & SC_Unit::Counts) != 0) {
        return Whole_Number(x);
    }
    if ((unit_code & SC_Unit::Volts) != 0) {
        return Whole_Number(x * 1024.0f) / 5;
    }
    return Whole_Number(x / 20.0f * 1024.0f);
}

QString Analog_Counts_To_Text(std::int64_t counts, int unit_code) {
    // Compares codes exactly, unlike the bit tests above, so any code that is neither Counts nor
    // Volts prints as milliamps.
    if (unit_code == SC_Unit::Counts) {
        return Format_Number(static_cast<double>(counts), QStringLiteral("0"));
    }
    if (unit_code == SC_Unit::Volts) {
        return Format_Number(static_cast<double>(counts) * 5.0 / 1024.0, QStringLiteral("0.000"));
    }
    return Format_Number(static_cast<double>(counts) * 20.0 / 1024.0, QStringLiteral("0.00"));
}

QString& SC_Analog_Text(SC_Entries& entries, bool v3, int field) {
    return entries.Text(SC_Analog_Fields[field], v3);
}

const QString& SC_Analog_Text(const SC_Entries& entries, bool v3, int field) {
    return entries.Text(SC_Analog_Fields[field], v3);
}

std::int64_t SC_Analog_Counts(const SC_Entries& entries, bool v3, int field) {
    const QString& text = SC_Analog_Text(entries, v3, field);
    const int unit = entries.Analog_Unit[field];
    const std::optional<std::int64_t>& shown = entries.Analog_Count[field];
    // The stored count wins while the text is exactly what that count formats to, so the count
    // keeps its exact value without rounding through the unit. Once the text is edited, it is read
    // in the current unit.
    if (shown && text == Analog_Counts_To_Text(*shown, unit)) {
        return *shown;
    }
    return Analog_Text_To_Counts(text, unit);
}

SC_Analog_Display SC_Show_Analog_Field(SC_Entries& entries, bool v3, int field, int new_code) {
    // The count is read in the old unit, before Analog_Unit is replaced at the end.
    const float counts = static_cast<float>(SC_Analog_Counts(entries, v3, field));
    const Analog_Unit_Row& row = Unit_Row(new_code);
    const int input_mode = entries.Index(SC_Field::Input_Mode, v3);

    SC_Analog_Display shown;
    shown.Unit_Code = new_code;
    // Labels 0..2 belong to the pre-3 layout and labels 3..5 to the v3 layout.
    shown.Label_Index = v3 ? field + 3 : field;
    shown.Caption = QLatin1String(row.Caption);
    shown.Format = QLatin1String(row.Format);

    double lower = row.Lower;
    // Counts under the 4-20 mA input (input mode index 1) start at 204.6. The deadband (field 2)
    // always starts at 0.
    if (new_code == SC_Unit::Counts && input_mode == 1) {
        lower = Lower_Counts_4_20;
    }
    shown.Lower_Limit = field == 2 ? 0.0 : lower;
    // For example, FS in volts goes up to 1023 x 5 / 1024 = 4.995.
    shown.Upper_Limit = static_cast<double>(SC_Analog_Upper_Counts[field]) * row.Count_Scale;

    shown.Text = Format_Number(static_cast<double>(counts) * row.Count_Scale, shown.Format);
    const QString upper = Format_Number(shown.Upper_Limit, shown.Format);
    const QString unit = QStringLiteral(" ") + shown.Caption;
    if (field == 0) {
        shown.Tooltip = QStringLiteral("Analog Fullscale: ") + Format_Number(lower, shown.Format) +
                        QStringLiteral(" to ") + upper + unit;
    } else if (field == 1) {
        shown.Tooltip = QStringLiteral("Analog Center: ") + Format_Number(lower, shown.Format) +
                        QStringLiteral(" to ") + upper + unit;
    } else {
        shown.Tooltip = QStringLiteral("Analog Deadband: 0 to ") + upper + unit;
    }

    // These are written last, so the next SC_Analog_Counts finds the new text equal to the stored
    // count.
    entries.Analog_Unit[field] = new_code;
    entries.Analog_Count[field] = static_cast<std::int64_t>(counts);
    SC_Analog_Text(entries, v3, field) = shown.Text;
    return shown;
}

int Analog_Label_Field(int label_index) {
    return label_index > 2 ? label_index - 3 : label_index;
}

int Analog_Label_Click(int current_code, int input_mode_index) {
    // Any unit other than counts toggles back to counts. Counts go to volts for input mode 0, 4-20
    // mA for mode 1, and 0-20 mA for any other mode.
    if (current_code != SC_Unit::Counts) {
        return SC_Unit::Counts;
    }
    if (input_mode_index == 0) {
        return SC_Unit::Volts;
    }
    return input_mode_index == 1 ? SC_Unit::MA_4_20 : SC_Unit::MA_0_20;
}

double Period_Scale(const QString& caption) {
    const Period_Unit_Row* row = Period_Row(caption);
    return row != nullptr ? row->Scale : 0.0;
}

std::int64_t Period_Text_To_Counts(double value, const QString& caption) {
    // The value passes through float first. For example, 1.5 in "mSec" gives 1500 / 50 = 30
    // counts.
    return Whole_Number(static_cast<double>(static_cast<float>(value)) * Period_Scale(caption) /
                        50.0);
}

QString Period_Counts_To_Text(std::int64_t counts, const QString& caption) {
    const double scale = Period_Scale(caption);
    if (scale == 0.0) {
        return QStringLiteral("0");
    }
    // For example, 30 counts in "Sec" are 1500 ns, shown as 0.0015 in the format "0.000000".
    const float nanoseconds = static_cast<float>(counts * 50);
    return Format_Number(static_cast<double>(nanoseconds) / scale, Period_Format(caption));
}

QString Round_Period_Text(double value, const QString& caption) {
    const double scale = Period_Scale(caption);
    if (scale == 0.0) {
        return QStringLiteral("0");
    }
    const std::int64_t nanoseconds = Whole_Number(static_cast<float>(value) * scale);
    // Integer division drops partial steps: 1.234 mSec is 1234 ns, or 24 steps, shown as "1.200".
    const std::int64_t steps = nanoseconds / 50;
    return Format_Number(static_cast<double>(steps * 50) / scale, Period_Format(caption));
}

SC_Period_Click Period_Label_Click(const QString& text, const QString& caption) {
    const Period_Unit_Row* row = Period_Row(caption);
    const Period_Unit_Row& next =
        row != nullptr ? *Period_Row(QLatin1String(row->Next)) : Period_Units[0];
    const double old_scale = row != nullptr ? row->Scale : 0.0;
    const float value = static_cast<float>(Text_Value(text));
    const std::int64_t steps = Whole_Number(value * old_scale) / 50;
    // For example, "1.234" in mSec is 24 steps; in Sec that is 24 x 50 / 1000000, shown as
    // "0.001200".
    const float shown = static_cast<float>(steps) / static_cast<float>(next.Scale) * 50.0f;
    return {QLatin1String(next.Caption),
            Format_Number(static_cast<double>(shown), QLatin1String(next.Format))};
}
