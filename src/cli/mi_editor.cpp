#include "cli/mi_editor.h"

#include "cli/exit_codes.h"
#include "cli/option_texts.h"
#include "core/fault.h"
#include "core/shared_state.h"
#include "motor_interface/mi_defaults.h"
#include "motor_interface/mi_device_io.h"
#include "motor_interface/mi_header.h"
#include "motor_interface/mi_rules.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface/mi_setup_file.h"
#include "protocol/byte_rows.h"
#include "settings/ini_document.h"
#include "spi/spi_link.h"

MiEditor::MiEditor(SharedState& state, SpiLink& link)
    : state_(state), link_(link), tx_(MI_Buffer_Last + 1, 0), rx_(MI_Buffer_Last + 1, 0) {}

MI_Drive MiEditor::Drive() const {
    return MI_Drive_Of(state_);
}

bool MiEditor::Read(bool full) {
    const MI_Read_Result result = MI_Read_Device(link_, state_, state_, full, MI_View::User,
                                                 entries_, image_, defaults_, tx_, rx_);
    if (!result.Answered) {
        return false;
    }
    letter_ = protocol::Cell(rx_, 1);
    if (result.Decoded) {
        fault_code_ = result.Decoded->Fault_Code;
        if (fault_code_) {
            Decode_Fault(state_, *fault_code_);
        }
        // What the controls show after the read: the held values.
        entries_ = MI_Entries_Of(image_);
    }
    return true;
}

bool MiEditor::Open_Reads() {
    // As the editor opens: the short read, the defaults adopted, the full read.
    if (!Read(false)) {
        return false;
    }
    const MI_Default_Show shown = MI_Apply_Defaults(
        true, Drive(), MI_View::User, !state_.Sim_Device.isEmpty(), defaults_, image_);
    entries_ = MI_Entries_Of(image_);
    static_cast<void>(shown);
    return Read(true);
}

Device_Summary MiEditor::Summary() const {
    Device_Summary summary;
    summary.Kind = QStringLiteral("Motor Interface");
    summary.Letter = letter_;
    summary.Version = state_.Firmware_Version_Text;
    // Only drives whose replies carry the user ID (base offset 3) have one.
    if (MI_Base_Offset(Drive()) == 3) {
        summary.User_ID = image_.User_ID;
    }
    if (fault_code_) {
        summary.Fault_Code = fault_code_;
        summary.Fault_Short = state_.Fault_Short;
        summary.Fault_Text = state_.Fault_Text;
    }
    return summary;
}

std::vector<MI_Field> MiEditor::Compared_Fields() const {
    const MI_Field_Set fields = MI_Setup_Fields_Of(Drive());
    std::vector<MI_Field> compared;
    for (MI_Field field : MI_Setup_Fields) {
        if (fields.test(MI_Index(field))) {
            compared.push_back(field);
        }
    }
    return compared;
}

QString MiEditor::Entry_Text(const MI_Entries& entries, MI_Field field) const {
    if (MI_Setting_Of(field).Kind == MI_Kind::Option) {
        return MI_Option_Text(field, entries.Index_Of(field));
    }
    return entries.Text_Of(field);
}

std::vector<Shown_Setting> MiEditor::Settings() const {
    const MI_Entries shown = MI_Entries_Of(image_);
    std::vector<Shown_Setting> settings;
    for (MI_Field field : Compared_Fields()) {
        settings.push_back(
            {QString::fromLatin1(MI_Setting_Of(field).Name), Entry_Text(shown, field)});
    }
    return settings;
}

QByteArray MiEditor::Setup_Bytes() const {
    return MI_Setup_Bytes(state_, image_);
}

std::optional<Load_Refusal> MiEditor::Load_Setup(const QString& path,
                                                 const std::map<QString, int>& key_lines) {
    const MI_Setup_Values values = MI_Load_Setup(IniDocument::Read(path));
    MI_Apply_Setup(values, Drive(), entries_);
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
    for (MI_Field field : Compared_Fields()) {
        if (field == MI_Field::MSEL && !MI_MSEL_Listed(Drive(), values.MSEL)) {
            return refuse(field, values.MSEL);
        }
        if (!MI_Field_Valid(field, entries_, state_)) {
            return refuse(field, entries_.Text_Of(field));
        }
    }
    return std::nullopt;
}

void MiEditor::Load_Defaults() {
    // The Defaults / Factory button: the controls get the defaults, the held
    // image stays the device's.
    MI_Image held = image_;
    const MI_Default_Show shown = MI_Apply_Defaults(false, Drive(), MI_View::User,
                                                    !state_.Sim_Device.isEmpty(), defaults_, held);
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (shown.Shown.test(i)) {
            entries_.Text[i] = shown.Entries.Text[i];
            entries_.Index[i] = shown.Entries.Index[i];
        }
    }
    // The PWM registers of the held image follow the class.
    image_ = held;
}

std::vector<Field_Difference> MiEditor::Compare(const MI_Entries& entries,
                                                const MI_Image& image) const {
    std::vector<Field_Difference> differences;
    const MI_Entries device = MI_Entries_Of(image);
    for (MI_Field field : Compared_Fields()) {
        if (MI_Field_Changed(field, entries, image)) {
            differences.push_back({QString::fromLatin1(MI_Setting_Of(field).Name),
                                   Entry_Text(device, field), Entry_Text(entries, field)});
        }
    }
    return differences;
}

std::vector<Field_Difference> MiEditor::Differences() const {
    return Compare(entries_, image_);
}

bool MiEditor::Set() {
    written_ = entries_;
    if (!MI_Write_Device(link_, state_, state_, MI_View::User, entries_, image_, tx_, rx_) &&
        protocol::Cell(rx_, 1) != 'h') {
        return false;
    }
    // An 'h' drive answers its writes with its own letter, which the editor
    // does not take as a confirmation; the read-back below tells whether it
    // holds the values.
    // The device stores the settings, then Recall! reads them back.
    link_.Delay_MSec(write_wait_ms_);
    return Read(true);
}

std::vector<Field_Difference> MiEditor::Unverified() const {
    return Compare(written_, image_);
}
