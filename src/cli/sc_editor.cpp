#include "cli/sc_editor.h"

#include "cli/exit_codes.h"
#include "cli/option_texts.h"
#include "core/shared_state.h"
#include "settings/ini_document.h"
#include "speed_control/sc_setup_file.h"
#include "speed_control/sc_values.h"

ScEditor::ScEditor(SharedState& state, SpiLink& link)
    : state_(state),
      image_(SC_Default_Image(state.Firmware_Version)),
      view_(state),
      controller_(state, link, image_, held_, view_) {
    view_.Attach(controller_);
}

bool ScEditor::V3() const {
    return SC_Is_V3(state_.Firmware_Version);
}

bool ScEditor::Open_Reads() {
    // As the editor opens: defaults in every control and the held image, then
    // the header read and the full read of that generation.
    controller_.Start();
    controller_.Load_Defaults(true);
    const SC_Comm_Status status = controller_.Open_Reads();
    device_image_ = image_;
    // What the window's status label records: a setup file of another drive
    // type is then refused.
    state_.Connected = status != SC_Comm_Status::Lost;
    return state_.Connected;
}

Device_Summary ScEditor::Summary() const {
    Device_Summary summary;
    summary.Kind = QStringLiteral("Speed Control");
    summary.Letter = view_.Layout.Letter;
    summary.Version = state_.Firmware_Version_Text;
    // Only a version-3 image carries the User ID.
    if (V3()) {
        summary.User_ID = image_.User_ID;
    }
    if (view_.Fault_Code) {
        summary.Fault_Code = view_.Fault_Code;
        summary.Fault_Short = view_.Fault_Short;
        summary.Fault_Text = view_.Fault_Text;
    }
    return summary;
}

std::vector<SC_Field> ScEditor::Compared_Fields() const {
    const bool v3 = V3();
    const SC_Field_Set setup = SC_Setup_Fields();
    std::vector<SC_Field> fields;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (SC_Has(setup, setting.Field) && setting.In(v3).Control != nullptr) {
            // The step setting shows in the old layout by the drive type.
            if (!v3 && setting.Field == SC_Field::MSEL && state_.SC_Drive_Type != 2) {
                continue;
            }
            if (!v3 && setting.Field == SC_Field::Half_Full && state_.SC_Drive_Type != 3 &&
                state_.SC_Drive_Type != 4) {
                continue;
            }
            fields.push_back(setting.Field);
        }
    }
    return fields;
}

QString ScEditor::Name_Of(SC_Field field) const {
    const SC_Setting& setting = SC_Setting_Of(field);
    return QString::fromLatin1(setting.Setup_Key != nullptr ? setting.Setup_Key : setting.Name);
}

QString ScEditor::Entry_Text(const SC_Entries& entries, SC_Field field) const {
    const bool v3 = V3();
    const SC_Entry& entry = entries.At(field, v3);
    switch (SC_Setting_Of(field).Kind) {
        case SC_Kind::Option:
            return SC_Option_Text(field, v3, entry.Index);
        case SC_Kind::Check:
            return entry.Index != 0 ? QStringLiteral("on") : QStringLiteral("off");
        default:
            return entry.Text;
    }
}

QByteArray ScEditor::Setup_Bytes() const {
    return SC_Setup_Bytes(state_, device_image_);
}

std::optional<Load_Refusal> ScEditor::Load_Setup(const QString& path,
                                                 const std::map<QString, int>& key_lines) {
    state_.SC_Setup_File = path;
    view_.Messages.clear();
    view_.Drive_Type_Refused = false;
    // A file that names another drive type than the device's is refused; one
    // that names none (the editor then takes type 1 and asks) loads as the
    // editor's "No" loads it: everything but the step setting.
    view_.Cancel_Other_Drive_Type = IniDocument::Read(path)
                                        .Value(QStringLiteral("Setup"), QStringLiteral("DrvType"))
                                        .has_value();
    controller_.Load_Setup();
    if (view_.Drive_Type_Refused) {
        return Load_Refusal{exit_code::Wrong_Device,
                            QStringLiteral("%1 was saved from a drive of type %2; the connected "
                                           "Speed Control is of type %3")
                                .arg(path)
                                .arg(SC_Setup_File_Drive(IniDocument::Read(path)))
                                .arg(state_.SC_Drive_Type)};
    }
    if (!view_.Messages.isEmpty()) {
        return Load_Refusal{exit_code::File_Refused, view_.Messages.join(QLatin1Char(' '))};
    }
    for (SC_Field field : Compared_Fields()) {
        if (!view_.Valid(field)) {
            const QString key = Name_Of(field);
            const auto line = key_lines.find(key);
            const QString where = line != key_lines.end()
                                      ? QStringLiteral("line %1, key %2").arg(line->second).arg(key)
                                      : QStringLiteral("key %1").arg(key);
            return Load_Refusal{exit_code::File_Refused,
                                QStringLiteral("%1: %2: the value %3 is not valid for this device")
                                    .arg(path, where, Entry_Text(view_.Read_Entries(), field))};
        }
    }
    return std::nullopt;
}

void ScEditor::Load_Defaults() {
    controller_.Load_Defaults(false);
}

std::vector<Field_Difference> ScEditor::Compare(const SC_Entries& entries,
                                                const SC_Image& image) const {
    const bool v3 = V3();
    std::vector<Field_Difference> differences;
    for (SC_Field field : Compared_Fields()) {
        if (!SC_Entry_Changed(entries, field, v3, image, held_)) {
            continue;
        }
        SC_Entries device = entries;
        SC_Show_Held(device, field, v3, image);
        differences.push_back(
            {Name_Of(field), Entry_Text(device, field), Entry_Text(entries, field)});
    }
    return differences;
}

std::vector<Field_Difference> ScEditor::Differences() const {
    return Compare(view_.Read_Entries(), device_image_);
}

bool ScEditor::Set() {
    written_ = view_.Read_Entries();
    view_.Status.reset();
    view_.Messages.clear();
    controller_.Set();
    // A write refused before anything was sent leaves no status.
    set_refusal_ = view_.Status ? QString() : view_.Messages.join(QLatin1Char(' '));
    device_image_ = image_;
    // A Set the device did not take, or a read after it that nobody
    // answered, ends as lost.
    return view_.Status == SC_Comm_Status::Connected;
}

std::vector<Field_Difference> ScEditor::Unverified() const {
    return Compare(written_, image_);
}
