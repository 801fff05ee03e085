// A Motor Interface setup file (".mot") as the editor loads it: whether it is
// loadable, the values a load puts into the controls, each field's check on
// them, and the save of what the controls then show.
#include "motor_interface/mi_setup_file.h"

#include <QByteArray>
#include <cstdint>

#include "core/shared_state.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_rules.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniDocument file = IniDocument::Parse(bytes);
    if (!Setup_File_Loadable(file)) {
        return 0;
    }
    const MI_Setup_Values values = MI_Load_Setup(file);
    MI_Image image = MI_Factory_Image(MI_Class::L);
    MI_Entries entries = MI_Entries_Of(image);
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (values.Fields.test(i)) {
            entries.Text[i] = values.Entries.Text[i];
            entries.Index[i] = values.Entries.Index[i];
        }
    }
    SharedState state;
    for (const int drive : {2, 3, 5}) {
        state.MI_Drive_Type = drive;
        state.Firmware_Version = drive == 5 ? 2.5f : 3.0f;
        for (std::size_t i = 0; i < MI_Field_Count; ++i) {
            static_cast<void>(MI_Change_Check(static_cast<MI_Field>(i), entries, state));
        }
    }
    MI_Take_Entries(image, entries);
    static_cast<void>(MI_Setup_Bytes(state, image));
    return 0;
}
