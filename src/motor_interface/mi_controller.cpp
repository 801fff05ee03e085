#include "motor_interface/mi_controller.h"

#include <QStringList>
#include <algorithm>
#include <span>

#include "core/fault.h"
#include "core/shared_state.h"
#include "core/text_value.h"
#include "motor_interface/mi_defaults.h"
#include "motor_interface/mi_header.h"
#include "motor_interface/mi_reply.h"
#include "motor_interface/mi_request.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface/mi_setup_file.h"
#include "motor_interface/mi_simulate.h"
#include "protocol/byte_rows.h"
#include "settings/ini_document.h"
#include "settings/setup_file.h"
#include "spi/calibration_policy.h"
#include "spi/spi_link.h"

MiController::MiController(SharedState& state, SpiLink& link, MI_Records& records, MiView& view)
    : state_(state), link_(link), records_(records), view_if_(view) {}

MI_Drive MiController::Drive() const {
    return MI_Drive_Of(state_);
}

// The busy-wait counts time the parallel port's lines only.
void MiController::Calibrate_If_Used() {
    if (Calibration_Needed(state_.Show_Delay_Counts, Connected_Through_Parallel_Port(state_))) {
        link_.Calibrate();
    }
}

bool MiController::Open() {
    state_.Connected = false;
    // Each opening starts in the User Parameters view: a view kept from an
    // earlier window would make Set write the default parameters while the
    // menu shows the user's.
    view_ = MI_View::User;
    view_if_.Show_View(view_);
    if (state_.Show_Delay_Counts) {
        view_if_.Show_Delay_Counts(QString::number(state_.Ten_uSec_Count) + QStringLiteral(" , ") +
                                   QString::number(state_.Six_uSec_Count));
    }
    bool answered = Read(false);
    if (view_if_.Closing()) {
        return false;
    }
    if (answered) {
        Show_Connection(true);
        view_if_.Show_View_Menus(MI_View_Menus_For(Drive(), state_));
        view_if_.Show_MSEL_List(MI_MSEL_Items_For(Drive(), 256));
        Load_Defaults(true);
        answered = Read(true);
        if (view_if_.Closing()) {
            return false;
        }
    }
    if (!answered) {
        Show_Connection(false);
    }
    masks_.Changed_Mask.reset();
    Update_Set_Button();
    return answered;
}

void MiController::Exchange(int data_bytes) {
    Clear_Reply(rx_);
    if (!state_.Sim_Device.isEmpty()) {
        const bool pwm_view = view_ == MI_View::Motor && MI_View_Menus_For(Drive(), state_).Motor;
        MI_Simulate_Reply(state_.Sim_Device.at(0).toLatin1(), state_.Firmware_Version,
                          view_if_.Read_Entries(), pwm_view, rx_);
        return;
    }
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(data_bytes) + 1, tx_.size());
    link_.SPI_Transfer(std::span<const int>(tx_.data(), length), rx_);
}

bool MiController::Read(bool full) {
    view_if_.Show_Busy(true);
    int n = MI_Build_Request(MI_Read_Command, Drive(), view_, state_.MI_Extra_Bytes,
                             view_if_.Read_Entries(), tx_);
    if (!full) {
        n = MI_Read_Length(Drive(), false, state_.MI_Extra_Bytes);
    }
    Exchange(n);
    const std::optional<MI_Header> header = MI_Parse_Header(rx_);
    if (header && !view_if_.Closing()) {
        MI_Apply_Header(state_, *header);
        MI_Take_Read(rx_, Drive(), full, view_, records_.Image, records_.Defaults);
        if (full) {
            Show_Image();
        }
    }
    view_if_.Show_Busy(false);
    return header.has_value();
}

void MiController::Show_Image() {
    const MI_Drive drive = Drive();
    view_if_.Show_View_Menus(MI_View_Menus_For(drive, state_));
    const MI_Decoded decoded = MI_Decode_Reply(rx_, drive, view_, records_.Defaults);
    MI_Image& image = records_.Image;
    MI_Take_Decoded(image, decoded);

    MI_Shown shown;
    shown.Captions = MI_Captions_For(drive, state_.Firmware_Version_Text, image.User_ID, view_);
    shown.Frames = MI_Frames_For(drive, view_);
    if (decoded.Fault_Code) {
        Decode_Fault(state_, *decoded.Fault_Code);
        shown.Fault_Code = decoded.Fault_Code;
        shown.Fault_Short = state_.Fault_Short;
        shown.Fault_Text = state_.Fault_Text;
    }
    view_if_.Show_Image(shown);

    // Each value is held before its control shows it, so the change checks
    // the controls run find no difference.
    MI_Field_Set fields = decoded.Fields;
    if (shown.Frames.User_ID) {
        fields.set(MI_Index(MI_Field::User_ID));
    }
    if (fields.test(MI_Index(MI_Field::MSEL))) {
        view_if_.Show_MSEL_List(MI_MSEL_Items_For(drive, image.MSEL));
    }
    view_if_.Show_Entries(MI_Entries_Of(image), fields);
}

void MiController::Show_Connection(bool connected) {
    state_.Connected = connected;
    view_if_.Show_Connection(connected);
}

void MiController::Set() {
    Calibrate_If_Used();
    const MI_Entries entries = view_if_.Read_Entries();
    if (state_.Sim_Device.isEmpty()) {
        int command = MI_Write_Command;
        if (view_ == MI_View::Defaults) {
            command |= MI_Defaults_Bit;
        } else if (state_.Show_MI_Defaults_Notice && Drive().V3() &&
                   entries.Text_Of(MI_Field::User_ID).trimmed().toUpper() != MI_Factory_User_ID) {
            view_if_.Defaults_Notice();
            if (view_if_.Closing()) {
                return;
            }
        }
        view_if_.Show_Busy(true);
        const int n =
            MI_Build_Request(command, Drive(), view_, state_.MI_Extra_Bytes, entries, tx_);
        Exchange(n);
        view_if_.Show_Busy(false);
    }
    if (view_if_.Closing()) {
        return;
    }
    // Any Motor Interface letter is an answer ('h' drives too).
    if (!MI_Class_Of_Letter(protocol::Cell(rx_, 1))) {
        Show_Connection(false);
        return;
    }
    MI_Take_Entries(records_.Image, entries);
    Clear_Marks();
    // The device stores the settings; the windows stay live meanwhile.
    link_.Delay_MSec(write_wait_ms_);
    if (!view_if_.Closing()) {
        Recall();
    }
}

void MiController::Recall() {
    Calibrate_If_Used();
    Clear_Marks();
    const bool answered = Read(true);
    if (view_if_.Closing()) {
        return;
    }
    Show_Connection(answered);
    Update_Set_Button();
}

void MiController::Select_View(MI_View view) {
    view_ = view;
    view_if_.Show_View(view);
    Recall();
}

void MiController::Load_Defaults(bool adopt) {
    const MI_Default_Show show = MI_Apply_Defaults(
        adopt, Drive(), view_, !state_.Sim_Device.isEmpty(), records_.Defaults, records_.Image);
    view_if_.Show_Entries(show.Entries, show.Shown);
}

void MiController::Load_Setup() {
    state_.INI_File = state_.MI_Setup_File;
    const QString path = Setup_File_Path(state_, state_.MI_Setup_File);
    const IniDocument file = IniDocument::Read(path);
    if (!Setup_File_Loadable(file)) {
        view_if_.Message(QStringLiteral("The setup file could not be read:\r\n") + path,
                         QStringLiteral("Load Setup"));
        return;
    }
    const MI_Setup_Values values = MI_Load_Setup(file);
    MI_Entries entries = view_if_.Read_Entries();
    MI_Field_Set fields = MI_Fields({MI_Field::MRC, MI_Field::MHC, MI_Field::HCDT});
    entries.Text_Of(MI_Field::MRC) = values.MRC;
    entries.Text_Of(MI_Field::MHC) = values.MHC;
    entries.Text_Of(MI_Field::HCDT) = values.HCDT;
    // A microstep value the list does not hold leaves the list as it is.
    const std::vector<int> list = MI_MSEL_List(Drive());
    const auto msel = Whole_Number(Text_Value(values.MSEL));
    if (std::find(list.begin(), list.end(), msel) != list.end()) {
        entries.Text_Of(MI_Field::MSEL) = QString::number(msel);
        fields.set(MI_Index(MI_Field::MSEL));
    }
    if (values.Half_Step) {
        entries.Index_Of(MI_Field::HLFFUL) = *values.Half_Step ? 0 : 1;
        fields.set(MI_Index(MI_Field::HLFFUL));
    }
    if (values.CCW) {
        entries.Index_Of(MI_Field::CW_CCW) = *values.CCW ? 1 : 0;
        fields.set(MI_Index(MI_Field::CW_CCW));
    }
    view_if_.Show_Entries(entries, fields);
    if (masks_.Changed_Mask.any()) {
        state_.Setup_Changed = true;
    }
}

bool MiController::Save_Setup() {
    return Write_Setup(records_.Image);
}

bool MiController::Write_Setup(const MI_Image& image) {
    if (!MI_Save_Setup(state_, image, state_.MI_Setup_File)) {
        view_if_.Message(QStringLiteral("The setup file could not be saved:\r\n") +
                             Setup_File_Path(state_, state_.MI_Setup_File),
                         QStringLiteral("Save Setup"));
        return false;
    }
    state_.Setup_Changed = false;
    return true;
}

bool MiController::Save_Shown_Setup() {
    QStringList invalid;
    for (MI_Field field : MI_Setup_Fields) {
        if (masks_.Invalid_Mask.test(MI_Index(field))) {
            invalid << QString::fromLatin1(MI_Setting_Of(field).Name);
        }
    }
    if (!invalid.isEmpty()) {
        view_if_.Message(QStringLiteral("The setup was not saved. Not valid: ") +
                             invalid.join(QStringLiteral(", ")),
                         QStringLiteral("Save Setup"));
        return false;
    }
    MI_Image shown = records_.Image;
    MI_Take_Entries(shown, view_if_.Read_Entries());
    return Write_Setup(shown);
}

void MiController::Track_Field(MI_Field field, bool valid) {
    const MI_Track_Result result =
        MI_Track_Field(field, valid, view_if_.Read_Entries(), records_.Image, masks_);
    if (result.Mark != Field_Mark::None) {
        view_if_.Show_Mark(field, result.Mark);
    }
    view_if_.Show_Set_Button(result.Set_Button);
}

void MiController::User_ID_Left() {
    const QString text = view_if_.Read_Entries().Text_Of(MI_Field::User_ID);
    if (!MI_User_ID_Acceptable(text, records_.Image.User_ID, state_.Factory_Mode)) {
        Track_Field(MI_Field::User_ID, false);
    }
}

void MiController::Clear_Marks() {
    const MI_Field_Set black = MI_Clear_Marks(masks_);
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (black.test(i)) {
            view_if_.Show_Mark(static_cast<MI_Field>(i), Field_Mark::Black);
        }
    }
}

void MiController::Update_Set_Button() {
    view_if_.Show_Set_Button(MI_Set_Button_For(masks_));
}
