/*
 * Runs the Motor Interface controller with a plain view in place of its window, as a FamilyEditor.
 * The controller reports through the view's fields (Messages, Connected, Shown, Valid), so each
 * method clears what it will read before calling the controller and reads it afterward. records_
 * holds the image the controller read. Compared_Fields limits every comparison to the fields the
 * drive's parameter block carries. Set keeps what it wrote so that Unverified can compare it with
 * the image read back.
 */
#include "cli/mi_editor.h"

#include <algorithm>

#include "cli/exit_codes.h"
#include "cli/option_texts.h"
#include "core/shared_state.h"
#include "core/text_value.h"
#include "motor_interface/mi_display.h"
#include "motor_interface/mi_rules.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface/mi_setup_file.h"
#include "settings/ini_document.h"

// view_ and records_ are declared before controller_, so both exist when the controller takes
// them; Attach then links the view back to it.
MiEditor::MiEditor(SharedState& state, SpiLink& link, int letter)
    : state_(state), letter_(letter), view_(state), controller_(state, link, records_, view_) {
    view_.Attach(controller_);
}

bool MiEditor::Open_Reads() {
    return controller_.Open();
}

Device_Summary MiEditor::Summary() const {
    Device_Summary summary;
    summary.Kind = QStringLiteral("Motor Interface");
    // The letter the reads agreed on; the scan's may have been spoiled.
    summary.Letter = controller_.Letter() != 0 ? controller_.Letter() : letter_;
    summary.Version = state_.Firmware_Version_Text;
    // Only drives whose replies carry the user ID (base offset 3) have one.
    if (MI_Base_Offset(controller_.Drive()) == 3) {
        summary.User_ID = records_.Image.User_ID;
    }
    // The fault fields stay unset when the shown fault code is 0.
    if (view_.Shown.Fault_Code) {
        summary.Fault_Code = view_.Shown.Fault_Code;
        summary.Fault_Short = view_.Shown.Fault_Short;
        summary.Fault_Text = view_.Shown.Fault_Text;
    }
    return summary;
}

std::vector<MI_Field> MiEditor::Compared_Fields() const {
    // The setup file's fields that the drive's parameter block carries.
    const MI_Field_Set carried = MI_Drive_Fields(controller_.Drive());
    std::vector<MI_Field> fields;
    for (MI_Field field : MI_Setup_Fields()) {
        if (carried.test(MI_Index(field))) {
            fields.push_back(field);
        }
    }
    return fields;
}

QString MiEditor::Entry_Text(const MI_Entries& entries, MI_Field field) const {
    // Option fields show the option's text for the entry's index; the others show their text as
    // entered.
    if (MI_Setting_Of(field).Kind == MI_Kind::Option) {
        return MI_Option_Text(field, entries.Index_Of(field));
    }
    return entries.Text_Of(field);
}

QByteArray MiEditor::Setup_Bytes() const {
    return MI_Setup_Bytes(state_, records_.Image);
}

std::optional<Load_Refusal> MiEditor::Load_Setup(const QString& path,
                                                 const std::map<QString, int>& key_lines) {
    // The controller loads from state_.MI_Setup_File, so the path goes there first; clearing
    // Messages makes any later message this load's, and any message refuses the whole file.
    state_.MI_Setup_File = path;
    view_.Messages.clear();
    controller_.Load_Setup();
    if (!view_.Messages.isEmpty()) {
        return Load_Refusal{exit_code::File_Refused, view_.Messages.join(QLatin1Char(' '))};
    }
    const auto refuse = [&](MI_Field field, const QString& text) {
        const QString key = QString::fromLatin1(MI_Setting_Of(field).Name);
        const auto line = key_lines.find(key);
        const QString where = line != key_lines.end()
                                  ? QStringLiteral("line %1, key %2").arg(line->second).arg(key)
                                  : QStringLiteral("key %1").arg(key);
        return Load_Refusal{exit_code::File_Refused,
                            QStringLiteral("%1: %2: the value %3 is not valid for this device")
                                .arg(path, where, text)};
    };
    // The editor leaves its list as it is for a microstep value the list
    // does not hold; a script is told instead.
    const QString msel = MI_Load_Setup(IniDocument::Read(path)).Entries.Text_Of(MI_Field::MSEL);
    const std::vector<int> list = MI_MSEL_List(controller_.Drive());
    const MI_Entries entries = view_.Read_Entries();
    // The first failing field in file order decides the refusal; MSEL is checked against the
    // drive's list before the view's own check.
    for (MI_Field field : Compared_Fields()) {
        if (field == MI_Field::MSEL &&
            std::find(list.begin(), list.end(), Whole_Number(Text_Value(msel))) == list.end()) {
            return refuse(field, msel);
        }
        if (!view_.Valid(field)) {
            return refuse(field, Entry_Text(entries, field));
        }
    }
    return std::nullopt;
}

void MiEditor::Load_Defaults() {
    controller_.Load_Defaults(false);
}

std::vector<Field_Difference> MiEditor::Compare(const MI_Entries& entries,
                                                const MI_Image& image) const {
    std::vector<Field_Difference> differences;
    const MI_Entries device = MI_Entries_Of(image);
    for (MI_Field field : Compared_Fields()) {
        if (MI_Field_Changed(field, entries, image)) {
            // The old text comes from the device image and the new text from the entries, each
            // under the setting's name.
            differences.push_back({QString::fromLatin1(MI_Setting_Of(field).Name),
                                   Entry_Text(device, field), Entry_Text(entries, field)});
        }
    }
    return differences;
}

std::vector<Field_Difference> MiEditor::Differences() const {
    return Compare(view_.Read_Entries(), records_.Image);
}

bool MiEditor::Set() {
    // Saved before Set, so Unverified compares what was written with the image that the write's
    // read-back left.
    written_ = view_.Read_Entries();
    // Connected is cleared so only this Set's outcome counts; left empty, it reads as false below,
    // and only then do the messages become the refusal text.
    view_.Connected.reset();
    view_.Messages.clear();
    controller_.Set();
    // A write refused before anything was sent leaves no status.
    set_refusal_ = view_.Connected ? QString() : view_.Messages.join(QLatin1Char(' '));
    // A write nobody took, or a read-back nobody answered, shows the device
    // as disconnected.
    return view_.Connected == true;
}

std::vector<Field_Difference> MiEditor::Unverified() const {
    return Compare(written_, records_.Image);
}
