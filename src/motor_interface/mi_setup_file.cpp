/*
 * Turns the held image into setup-file text, and a setup file back into control entries. Both
 * directions walk MI_Setup_Fields, so saving and loading use the same keys in the same order.
 * Saving builds the whole text in memory before the backup-keeping writer sees it, and loading
 * reads every key of [Setup].
 */
#include "motor_interface/mi_setup_file.h"

#include <optional>

#include "core/shared_state.h"
#include "motor_interface/mi_settings.h"
#include "settings/backup.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"

namespace {

const QString Section_MI = QStringLiteral("MotorInterface");
const QString Section_Setup = QStringLiteral("Setup");

// The key comes from the row table alone, so changing a row's Name changes the key that every
// existing file is read by.
QString Key_Of(MI_Field field) {
    return QString::fromLatin1(MI_Setting_Of(field).Name);
}

QString Text_Of(const IniDocument& file, MI_Field field) {
    return file.Get_String(Section_Setup, Key_Of(field),
                           QString::fromLatin1(MI_Setting_Of(field).Setup_Default));
}

}  // namespace

QByteArray MI_Setup_Bytes(const SharedState& state, const MI_Image& image) {
    // The seed lines fix the order of the two sections and the empty line between them, before any
    // key is put.
    IniDocument file = IniDocument::From_Lines(
        {QStringLiteral("[MotorInterface]"), QString(), QStringLiteral("[Setup]")});
    file.Put(Section_MI, QStringLiteral("Ver"), state.App_Version);
    file.Put(Section_Setup, QStringLiteral("Ver"), state.Firmware_Version_Text);
    for (MI_Field field : MI_Setup_Fields()) {
        file.Put(Section_Setup, Key_Of(field), QString::number(MI_Held_Value(image, field)));
    }
    return file.Bytes();
}

bool MI_Save_Setup(const SharedState& state, const MI_Image& image, const QString& path,
                   QString* reason) {
    // An empty path returns false without writing anything to reason.
    if (path.isEmpty()) {
        return false;
    }
    return Write_File_With_Backup(Setup_File_Path(state, path), MI_Setup_Bytes(state, image),
                                  Backup_Naming::Append, reason);
}

MI_Setup_Values MI_Load_Setup(const IniDocument& file) {
    MI_Setup_Values values;
    for (MI_Field field : MI_Setup_Fields()) {
        const MI_Setting& row = MI_Setting_Of(field);
        // Option keys are read as numbers and any nonzero value is passed on as 1, so a stored 5
        // loads the same as a stored 1.
        if (row.Kind == MI_Kind::Option) {
            const std::optional<int> value = file.Get_Int(
                Section_Setup, Key_Of(field), QString::fromLatin1(row.Setup_Default).toInt());
            // Skipping here also keeps the field out of Fields, which is what leaves its buttons
            // untouched.
            if (!value) {
                continue;
            }
            MI_Show_Held(values.Entries, field, *value != 0 ? 1 : 0);
        } else {
            // Other kinds take the stored text unconverted; no range or list check happens here.
            values.Entries.Text_Of(field) = Text_Of(file, field);
        }
        // Set only for fields that reached this point, so Fields tells the caller which entries
        // hold loaded text.
        values.Fields.set(MI_Index(field));
    }
    return values;
}
