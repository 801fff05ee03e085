// A Speed Control setup file (".osc") as the editor loads it: whether it is
// loadable, its drive type, the writes of a load into either layout, each
// field's check on what was loaded, and the save of the loaded values.
#include "speed_control/sc_setup_file.h"

#include <QByteArray>
#include <cstdint>

#include "core/shared_state.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_fields.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_units.h"
#include "speed_control/sc_values.h"

namespace {

// The editor's controls after the writes of a load.
void Apply(const SC_Setup_Step& step, bool v3, SC_Entries& entries, SC_Image& image) {
    switch (step.What) {
        case SC_Setup_Step::Kind::Text:
            entries.Text(step.Field, v3) = step.Text;
            break;
        case SC_Setup_Step::Kind::Option:
            entries.Index(step.Field, v3) = step.Value;
            break;
        case SC_Setup_Step::Kind::Flags:
            image.Flags = step.Value;
            break;
        default:
            break;
    }
}

void Load(const IniDocument& file, float firmware, const int units[3], bool prompted) {
    SharedState state;
    state.Firmware_Version = firmware;
    const bool v3 = firmware >= 3.0f;
    SC_Image image;
    SC_Entries entries;
    SC_Load_Default_Entries(entries);
    const int drive = SC_Setup_File_Drive(file);
    static_cast<void>(SC_Setup_Asks_Drive(state, drive));
    for (const SC_Setup_Step& step :
         SC_Load_Setup_Steps(file, state, image, units, drive, prompted)) {
        Apply(step, v3, entries, image);
    }
    sc_rules::Context context;
    context.Device = &state;
    context.Drive_Type = drive;
    for (int f = 0; f < SC_Field_Count; ++f) {
        static_cast<void>(sc_rules::Field_Valid(static_cast<SC_Field>(f), v3, entries, context));
    }
    const SC_Image shown = SC_Shown_Image(entries, v3, image);
    static_cast<void>(SC_Setup_Bytes(state, shown));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniDocument file = IniDocument::Parse(bytes);
    if (!Setup_File_Loadable(file)) {
        return 0;
    }
    const int counts[3] = {SC_Unit::Counts, SC_Unit::Counts, SC_Unit::Counts};
    const int others[3] = {SC_Unit::Volts, SC_Unit::MA_4_20, SC_Unit::MA_0_20};
    Load(file, 3.1f, counts, false);
    Load(file, 3.1f, others, false);
    Load(file, 2.0f, counts, false);
    Load(file, 2.0f, others, true);
    return 0;
}
