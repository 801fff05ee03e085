#include "speed_control/sc_entries.h"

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

SC_Combo SC_Combo_Of(const QStringList& list, const QString& text) {
    return {static_cast<int>(list.indexOf(text)), text};
}

void SC_Load_Default_Entries(SC_Entries& entries) {
    const SC_Entries defaults;
    const int units[3] = {entries.Analog_Unit[0], entries.Analog_Unit[1], entries.Analog_Unit[2]};
    const QString periods[2] = {entries.lblAS_Units[0], entries.lblAS_Units[1]};
    const bool em_me = entries.chkEM_ME;  // follows the encoder ratio, not the defaults
    entries = defaults;
    entries.chkEM_ME = em_me;
    for (int field = 0; field < 3; ++field) {
        entries.Analog_Unit[field] = units[field];
    }
    entries.lblAS_Units[0] = periods[0];
    entries.lblAS_Units[1] = periods[1];
}

SC_Image SC_Default_Image(float firmware_version) {
    SC_Image image;
    if (SC_Is_V3(firmware_version)) {
        image.ACCL = 1000000;
        image.VM = 768000;
        image.VI = 1000;
    }
    return image;
}

int SC_Flags_From_Options(int sources, int channel_1_mode, int mtr1_dir, int mtr2_dir) {
    int flags = 0;
    if (sources != 0) {
        flags |= SC_Flag::Sources_PWM;
    }
    if (channel_1_mode != 0) {
        flags |= SC_Flag::Current_Input;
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
    if (v3) {
        return SC_Flags_From_Options(entries.optG7T_Sources, entries.optG7T_Channel_1_Mode,
                                     entries.optG7T_Mtr1_Dir, entries.optG7T_Mtr2_Dir);
    }
    return SC_Flags_From_Options(entries.optSources, entries.optChannel_1_Mode, entries.optMtr1_Dir,
                                 entries.optMtr2_Dir);
}
