#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"

// What one control of the editor holds: a text box its Text; a combo box its
// list position (-1 when the text matches no entry) and its text; an option
// group the index of the selected button (-1 none); a check box 1 or 0.
struct SC_Entry {
    int Index = -1;
    QString Text;
};
using SC_Combo = SC_Entry;

// What the Speed Control editor's controls hold, by field and layout. Each
// starts at its control's default (the description rows).
struct SC_Entries {
    SC_Entries();

    SC_Entry& At(SC_Field field, bool v3) { return (v3 ? V3 : Old)[Slot(field)]; }
    const SC_Entry& At(SC_Field field, bool v3) const { return (v3 ? V3 : Old)[Slot(field)]; }
    QString& Text(SC_Field field, bool v3) { return At(field, v3).Text; }
    const QString& Text(SC_Field field, bool v3) const { return At(field, v3).Text; }
    int& Index(SC_Field field, bool v3) { return At(field, v3).Index; }
    int Index(SC_Field field, bool v3) const { return At(field, v3).Index; }

    std::array<SC_Entry, SC_Field_Count> Old;  // firmware below 3.0
    std::array<SC_Entry, SC_Field_Count> V3;   // version-3 layout

    // Units: the analog fields' unit codes (index 0 FS, 1 C, 2 DB; shared by
    // both layouts) and the captions of the period unit labels lblAS_Units(0..1).
    int Analog_Unit[3] = {1, 1, 1};
    QString lblAS_Units[2] = {QStringLiteral("nSec"), QStringLiteral("nSec")};
    // The count behind each analog field: what a read, a load, a spinner or a
    // unit change put there. While the field shows that count's text in its
    // unit, it stands for that count exactly, whatever the unit's rounding;
    // a text the user typed is converted. Empty: the text alone counts.
    std::optional<std::int64_t> Analog_Count[3];

  private:
    static std::size_t Slot(SC_Field field) { return static_cast<std::size_t>(SC_Index(field)); }
};

// The fixed lists of the combo boxes.
const QStringList& SC_MSEL_List();      // cboMSEL
const QStringList& SC_G7T_MSEL_List();  // cboG7T_MSEL
const QStringList& SC_Encoder_List();   // cboEncoder
const QStringList& SC_Clock_List();     // cboInputClk, cboOutputClk
// The list of a combo field in a layout (empty for other fields).
const QStringList& SC_List_Of(SC_Field field, bool v3);

// A combo selection of a list's entry by its text; Index -1 when not listed.
SC_Combo SC_Combo_Of(const QStringList& list, const QString& text);

// Defaults: every control gets its default text or selection; units, unit
// captions and EM_ME (which follows the encoder ratio) stay. The window then
// reports every field to its check.
void SC_Load_Default_Entries(SC_Entries& entries);

// The flags byte from the option groups of one layout.
int SC_Flags_From_Options(int sources, int channel_1_mode, int mtr1_dir, int mtr2_dir);
// The option groups of one layout from a flags byte.
struct SC_Flag_Options {
    int Sources = 0;
    int Channel_1_Mode = 0;
    int Mtr1_Dir = 0;
    int Mtr2_Dir = 0;
};
SC_Flag_Options SC_Options_From_Flags(int flags);
// The flags byte the active layout's option groups make.
int SC_Entries_Flags(const SC_Entries& entries, bool v3);
