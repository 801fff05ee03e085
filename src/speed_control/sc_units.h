#pragma once

#include <QString>
#include <cstdint>

struct SC_Entries;

// Display units of the Speed Control editor: the analog fields (FS, C, DB) in
// converter counts, volts or milliamps, and the anti-stall periods in
// "nSec", "mSec" (1,000 ns) or "Sec" (1,000,000 ns), held as 50 ns counts.

// Analog unit codes (SC_Entries::Analog_Unit).
namespace SC_Unit {
inline constexpr int Counts = 1;
inline constexpr int Volts = 2;
inline constexpr int MA_4_20 = 4;  // milliamps with the 4-20 mA input
inline constexpr int MA_0_20 = 8;  // milliamps with the 0-20 mA input
}  // namespace SC_Unit

// The counts a text stands for in a unit: counts rounded; volts x 1024
// rounded, then divided by 5 without fraction; mA / 20 x 1024 rounded.
std::int64_t Analog_Text_To_Counts(const QString& text, int unit_code);
// Counts written in a unit: "0" counts, "0.000" volts, "0.00" mA.
QString Analog_Counts_To_Text(std::int64_t counts, int unit_code);

// The text of analog field 0..2 (FS, C, DB) of the active layout, and the
// counts it stands for: the count behind the field while the text still shows
// it (SC_Entries::Analog_Count), else the text in the field's current unit.
QString& SC_Analog_Text(SC_Entries& entries, bool v3, int field);
const QString& SC_Analog_Text(const SC_Entries& entries, bool v3, int field);
std::int64_t SC_Analog_Counts(const SC_Entries& entries, bool v3, int field);

// What a unit change shows: store Unit_Code, set the label lblUnits(Label_Index)
// to Caption, the field's text to Text (which runs the field's check), enable
// its spinner and set Tooltip. The limits are in the new unit.
// The most counts each analog field holds: FS, C, DB.
inline constexpr std::int64_t SC_Analog_Upper_Counts[3] = {1023, 1022, 255};

struct SC_Analog_Display {
    int Unit_Code = SC_Unit::Counts;
    int Label_Index = 0;
    QString Caption;
    QString Text;
    QString Tooltip;
    double Lower_Limit = 0.0;
    double Upper_Limit = 0.0;
    QString Format;
};
// Re-displays analog field 0..2 in new_code (the current code refreshes it);
// writes the new code, the count behind the field and its text into the
// entries. A unit change changes the display only, never the count.
SC_Analog_Display SC_Show_Analog_Field(SC_Entries& entries, bool v3, int field, int new_code);

// A click on unit label lblUnits(label_index): the field it belongs to, and
// the code it switches to (counts to the unit of the selected input mode,
// anything else back to counts).
int Analog_Label_Field(int label_index);
int Analog_Label_Click(int current_code, int input_mode_index);

// Period units by caption; 0 for a caption that is none of the three.
double Period_Scale(const QString& caption);
// Shown value x scale / 50, rounded (halves to even); 0 for an unknown caption.
std::int64_t Period_Text_To_Counts(double value, const QString& caption);
// A 50 ns count written in the caption's unit and format.
QString Period_Counts_To_Text(std::int64_t counts, const QString& caption);
// The shown value cut down to whole 50 ns steps, in the caption's format.
QString Round_Period_Text(double value, const QString& caption);

// A click on a period unit label: the next caption and the text in it, cut
// down to whole 50 ns steps. A text without a number reads 0.
struct SC_Period_Click {
    QString Caption;
    QString Text;
};
SC_Period_Click Period_Label_Click(const QString& text, const QString& caption);
