/*
 * Holds the combo lists and default entries of the Speed Control editor and converts between the
 * flags byte and its four option groups. A new SC_Entries fills both layouts with each setting's
 * default from its description row through Default_Entry, and SC_Load_Default_Entries builds one
 * to reset the controls. SC_Flags_From_Options and SC_Options_From_Flags round-trip mode values 0
 * to 2 and direction values 0 or 1.
 */
#include "speed_control/sc_entries.h"

#include "speed_control/sc_settings.h"

// Each list is built once on first call and returned by reference, so a caller may keep the
// reference.
const QStringList& SC_MSEL_List() {
    static const QStringList list = {"2",  "4",  "5",  "8",   "10",  "16",  "25",
                                     "32", "50", "64", "125", "128", "250", "256"};
    return list;
}

const QStringList& SC_G7T_MSEL_List() {
    static const QStringList list = {"1",   "2",   "4",   "5",   "8",   "10",  "16",
                                     "25",  "32",  "50",  "64",  "100", "108", "125",
                                     "127", "128", "180", "200", "250", "256"};
    return list;
}

const QStringList& SC_Encoder_List() {
    static const QStringList list = {"32",  "50",  "96",   "100",  "110",  "120", "192",
                                     "200", "250", "256",  "360",  "400",  "500", "512",
                                     "540", "720", "1000", "1016", "1024", "1250"};
    return list;
}

const QStringList& SC_Clock_List() {
    static const QStringList list = {"Step - Dir", "Quadrature", "Step Up/Dn"};
    return list;
}

// MSEL has a different list in each layout; fields without a list share one empty list, so lookups
// on them give -1 or an empty text.
const QStringList& SC_List_Of(SC_Field field, bool v3) {
    static const QStringList none;
    switch (field) {
        case SC_Field::MSEL:
            return v3 ? SC_G7T_MSEL_List() : SC_MSEL_List();
        case SC_Field::Encoder_Lines:
            return SC_Encoder_List();
        case SC_Field::Input_Clk:
        case SC_Field::Output_Clk:
            return SC_Clock_List();
        default:
            return none;
    }
}

SC_Combo SC_Combo_Of(const QStringList& list, const QString& text) {
    // A text not in the list gets Index -1 but keeps its text, so a typed value survives.
    return {static_cast<int>(list.indexOf(text)), text};
}

namespace {

// A control's default as its entry holds it.
SC_Entry Default_Entry(const SC_Setting& setting, bool v3) {
    const SC_Place& place = setting.In(v3);
    // A setting with no default in this layout leaves the entry at Index -1 with empty text.
    if (place.Default == nullptr) {
        return {};
    }
    const QString text = QString::fromLatin1(place.Default);
    switch (setting.Kind) {
        case SC_Kind::Option:
        case SC_Kind::Check:
            return {text.toInt(), QString()};
        case SC_Kind::List_Index: {
            // The default is the list position; value() gives an empty text when that position is
            // past the list's end.
            const int index = text.toInt();
            return {index, SC_List_Of(setting.Field, v3).value(index)};
        }
        case SC_Kind::List_Number:
        case SC_Kind::Typed_List:
            return SC_Combo_Of(SC_List_Of(setting.Field, v3), text);
        default:
            // Text boxes get Index -1 and the default text.
            return {-1, text};
    }
}

}  // namespace

SC_Entries::SC_Entries() {
    for (const SC_Setting& setting : SC_All_Settings()) {
        for (bool v3 : {false, true}) {
            // Both layouts are filled, so switching layout never finds a control without its
            // default.
            At(setting.Field, v3) = Default_Entry(setting, v3);
        }
    }
}

void SC_Load_Default_Entries(SC_Entries& entries) {
    // EM_ME is kept and restored because it follows the encoder ratio, not a default; units and
    // captions stay because only Old and V3 are replaced.
    const SC_Entry em_me = entries.At(SC_Field::EM_ME, true);
    const SC_Entries defaults;
    entries.Old = defaults.Old;
    entries.V3 = defaults.V3;
    // With no counts left, each analog field counts by its default text alone.
    for (auto& count : entries.Analog_Count) {
        count.reset();
    }
    entries.At(SC_Field::EM_ME, true) = em_me;
}

int SC_Flags_From_Options(int sources, int channel_1_mode, int mtr1_dir, int mtr2_dir) {
    int flags = 0;
    if (sources != 0) {
        flags |= SC_Flag::Sources_PWM;
    }
    if (channel_1_mode != 0) {
        flags |= SC_Flag::Current_Input;
        // Mode 1 sets both current bits, any other non-zero mode only Current_Input; example:
        // sources 1, mode 2, motor 2 reversed gives Sources_PWM | Current_Input | Mtr2_CCW.
        if (channel_1_mode == 1) {
            flags |= SC_Flag::Four_To_20;
        }
    }
    if (mtr1_dir == 1) {
        flags |= SC_Flag::Mtr1_CCW;
    }
    if (mtr2_dir == 1) {
        flags |= SC_Flag::Mtr2_CCW;
    }
    return flags;
}

SC_Flag_Options SC_Options_From_Flags(int flags) {
    SC_Flag_Options options;
    options.Sources = (flags & SC_Flag::Sources_PWM) != 0 ? 1 : 0;
    // Four_To_20 counts only together with Current_Input; set alone it reads as mode 0.
    if ((flags & SC_Flag::Current_Input) == 0) {
        options.Channel_1_Mode = 0;
    } else {
        options.Channel_1_Mode = (flags & SC_Flag::Four_To_20) != 0 ? 1 : 2;
    }
    options.Mtr1_Dir = (flags & SC_Flag::Mtr1_CCW) != 0 ? 1 : 0;
    options.Mtr2_Dir = (flags & SC_Flag::Mtr2_CCW) != 0 ? 1 : 0;
    return options;
}

int SC_Entries_Flags(const SC_Entries& entries, bool v3) {
    return SC_Flags_From_Options(
        entries.Index(SC_Field::Sources, v3), entries.Index(SC_Field::Input_Mode, v3),
        entries.Index(SC_Field::Mtr1_Dir, v3), entries.Index(SC_Field::Mtr2_Dir, v3));
}
