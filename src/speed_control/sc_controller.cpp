/*
 * Drives the Speed Control editor's traffic with the device through SpiLink, and its display
 * through ScView. It keeps the tx_/rx_ buffers, the active blocks, the change and invalid masks,
 * the confirmed identity and device_image_, the last image read from the device. Reads go through
 * Agreed_Reads: it snapshots the device state, held values and image, chains reads until
 * Read_Until_Agreed accepts them (once on a simulation), and restores the snapshot on any other
 * outcome. Show_Image decodes rx_ into the image and refills the view. Set checks, keeps write
 * history, writes, stores what was written and then Recalls. Select_View and Upgrade switch the
 * block bits that decide the layout of the next request.
 */
#include "speed_control/sc_controller.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <span>

#include "core/fault.h"
#include "core/shared_state.h"
#include "protocol/byte_rows.h"
#include "settings/ini_document.h"
#include "settings/settings_backup.h"
#include "settings/setup_file.h"
#include "settings/write_history.h"
#include "speed_control/sc_field_rules.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_setup_file.h"
#include "speed_control/sc_simulate.h"
#include "spi/calibration_policy.h"
#include "spi/identification.h"
#include "spi/spi_link.h"

ScController::ScController(SharedState& state, SpiLink& link, SC_Image& image, SC_Held& held,
                           ScView& view)
    : state_(state), link_(link), image_(image), held_(held), view_if_(view) {}

bool ScController::V3() const {
    return SC_Is_V3(state_.Firmware_Version);
}

// Only the PWM block flag is cleared here; the anti-stall flag keeps its value.
void ScController::Start() {
    state_.Connected = false;
    confirmed_.reset();
    layout_confirmed_ = false;
    blocks_.PWM_Block = false;
    view_ = 1;
}

// The busy-wait counts time the parallel port's lines only: a command sent
// through the serial bridge does not wait half a second to measure them.
void ScController::Calibrate_If_Used() {
    // Calibration runs only when Calibration_Needed accepts the delay-count setting together with
    // whether a parallel port is in use.
    if (Calibration_Needed(state_.Show_Delay_Counts, Connected_Through_Parallel_Port(state_))) {
        link_.Calibrate();
    }
}

SC_Comm_Status ScController::Open_Reads() {
    // The header read tells the firmware generation, which sets the length
    // of the full read; both follow the letter the identification found.
    view_if_.Show_Busy(true);
    std::optional<int> letter;
    if (!state_.Device_Letter.isEmpty()) {
        letter = state_.Device_Letter.at(0).unicode();
    }
    // The request list is header then full read, written as offsets from Read. The full read's
    // reply is left in rx_ for Show_Image. The letter, when known, lets the first try skip
    // identification.
    const Read_Outcome outcome =
        Agreed_Reads({SC_Command::Header_Read - SC_Command::Read, 0}, letter);
    SC_Comm_Status status = SC_Comm_Status::Connected;
    if (outcome != Read_Outcome::Agreed || view_if_.Closing()) {
        status = SC_Comm_Status::Lost;
    } else {
        Show_Image();
        device_image_ = image_;
        // A first connection (last type code below 1) never reports a type change; the new code is
        // remembered either way.
        if (held_.SC_Last_Type_Code >= 1 && held_.SC_Last_Type_Code != held_.SC_Type_Code) {
            status = SC_Comm_Status::Type_Changed;
        }
        held_.SC_Last_Type_Code = held_.SC_Type_Code;
    }
    view_if_.Show_Busy(false);
    if (!view_if_.Closing()) {
        view_if_.Show_Comm_Status(status);
    }
    // The changed mask is cleared only after the refill, so the values just shown start with no
    // change recorded.
    masks_.Changed_Mask.reset();
    return status;
}

void ScController::Transfer(int command, int data_bytes) {
    static_cast<void>(command);  // cell 0 of the request carries it
    // Sends cell 0 plus data_bytes cells, capped at the buffer size. Example: 30 data bytes send
    // 31 cells.
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(data_bytes) + 1, tx_.size());
    link_.SPI_Transfer(std::span<const int>(tx_.data(), length), rx_);
}

void ScController::Exchange(int command, int data_bytes, const SC_Entries& entries) {
    // The reply is cleared first, so a failed or short exchange leaves no bytes from the previous
    // one.
    Clear_Reply(rx_);
    if (!state_.Sim_Device.isEmpty()) {
        SC_Simulate_Reply(state_, held_, blocks_, entries, rx_);
    } else {
        Transfer(command, data_bytes);
    }
}

// A plain read of Identify_Last data bytes, all 255, whose reply is added to the chain. The
// chain's verdict decides whether the following reads run.
bool ScController::Chain_Identify(ReadChain& chain) {
    Clear_Reply(rx_);
    tx_[0] = SC_Command::Read;
    std::fill(tx_.begin() + 1, tx_.begin() + 1 + Identify_Last, 255);
    Transfer(SC_Command::Read, Identify_Last);
    return chain.Add(rx_);
}

bool ScController::Chain_Read(int request, ReadChain& chain) {
    int command = request + SC_Command::Read;
    const SC_Entries entries = view_if_.Read_Entries();
    const int n = SC_Build_Request(state_, held_, blocks_, entries, command, unlock_code_, tx_);
    // The possibly rewritten command is sent, so a header request goes out as the read it was
    // built as.
    Exchange(command, n, entries);
    if (!chain.Add(rx_)) {
        return false;
    }
    const std::optional<SC_Header> header = SC_Parse_Header(rx_, state_, blocks_);
    if (!header) {
        // Another family's letter: this editor has no layout for it.
        return false;
    }
    SC_Apply_Header(*header, state_, held_, image_);
    // A window closed during the exchange stops the chain after this read.
    return !view_if_.Closing();
}

Read_Outcome ScController::Agreed_Reads(const std::vector<int>& requests,
                                        std::optional<int> letter) {
    // Snapshots taken before any read, so every non-agreed outcome can put all three records back.
    const ConnectedDevice device_before = state_;
    const SC_Held held_before = held_;
    const SC_Image image_before = image_;
    const auto restore = [&] {
        // Only the ConnectedDevice base of state_ is put back; the other SharedState members keep
        // their current values.
        static_cast<ConnectedDevice&>(state_) = device_before;
        held_ = held_before;
        image_ = image_before;
    };
    // The chain stops at the first read that fails; with identify set, nothing is read when
    // identification fails.
    const auto run = [&](const std::vector<int>& steps, bool identify, std::optional<int> first) {
        ReadChain chain(first);
        if (!identify || Chain_Identify(chain)) {
            for (int request : steps) {
                if (!Chain_Read(request, chain)) {
                    break;
                }
            }
        }
        return Run_Result_Of(chain);
    };
    Run_Result result;
    if (!state_.Sim_Device.isEmpty()) {
        // A simulation answers what it is asked: nothing to confirm.
        result = run(requests, false, std::nullopt);
    } else {
        // The retry starts from the snapshot, identifies the device, then runs the header and only
        // the last requested read.
        const std::vector<int> sequence = {SC_Command::Header_Read - SC_Command::Read,
                                           requests.back()};
        result = Read_Until_Agreed([&] { return run(requests, false, letter); },
                                   [&] {
                                       restore();
                                       return run(sequence, true, std::nullopt);
                                   },
                                   confirmed_);
    }
    Read_Outcome outcome = result.Outcome;
    // Identity is read here only when the outcome is Agreed.
    if (outcome == Read_Outcome::Agreed && SC_Type_Code_Of(result.Identity->Letter) == 0) {
        // Answers that agree on another family's letter are no answer here.
        outcome = Read_Outcome::No_Answer;
    }
    if (outcome == Read_Outcome::Agreed) {
        confirmed_ = result.Identity;
        if (state_.Sim_Device.isEmpty()) {
            // What the reads agreed on stands for the device from now on.
            state_.Device_Letter = QString(QChar(confirmed_->Letter));
        }
        // The block menus are only offered on version 3 firmware without the DCLT byte.
        view_if_.Show_Block_Menus(!held_.DCLT_Present && V3());
    } else {
        restore();
    }
    // Writes to a real device need this flag: Write_Allowed refuses while it is false.
    layout_confirmed_ = outcome == Read_Outcome::Agreed;
    last_outcome_ = outcome;
    return outcome;
}

SC_Comm_Status ScController::Read(bool show, int request) {
    view_if_.Show_Busy(true);
    SC_Comm_Status status = SC_Comm_Status::Not_Connected;
    // The sample read skips the agreement and snapshot. It passes when byte 1 is a Speed Control
    // letter and, once a device is confirmed, that same letter. The image is neither decoded nor
    // shown.
    if (request == SC_Command::Sample_Read - SC_Command::Read) {
        // The sample read carries the sample where other replies carry the
        // version: only the type letter is tested.
        int command = request + SC_Command::Read;
        const SC_Entries entries = view_if_.Read_Entries();
        const int n = SC_Build_Request(state_, held_, blocks_, entries, command, unlock_code_, tx_);
        Exchange(command, n, entries);
        const int letter = protocol::Cell(rx_, 1);
        if (SC_Type_Code_Of(letter) != 0 && (!confirmed_ || confirmed_->Letter == letter)) {
            status = SC_Comm_Status::Connected;
        }
    } else if (Agreed_Reads({request}, std::nullopt) == Read_Outcome::Agreed) {
        if (show && !view_if_.Closing()) {
            // Fresh device values replace any setup-file values that could not be shown, so those
            // are no longer kept for saving.
            kept_.clear();
            Show_Image();
            device_image_ = image_;
        }
        status = SC_Comm_Status::Connected;
    }
    view_if_.Show_Busy(false);
    return status;
}

void ScController::Show_Image() {
    SC_Shown_Layout shown;
    shown.V3 = V3();
    shown.Letter = protocol::Cell(rx_, 1);
    shown.Settings = SC_Display_Settings_For(state_.Firmware_Version, shown.Letter);

    const SC_Reply reply = SC_Decode_Reply(rx_, state_, held_, blocks_, image_);
    SC_Keep_Reply(reply, state_, held_);
    SC_Entries entries = view_if_.Read_Entries();
    // Decoded image values are written into the entries read from the view and shown below.
    SC_Show_Decoded(image_, reply, held_, state_.SC_Drive_Type, entries);

    shown.Layout = reply.Layout;
    shown.Firmware_Version = state_.Firmware_Version;
    shown.Version_Text = state_.Firmware_Version_Text;
    shown.User_ID = image_.User_ID;
    shown.DCLT_Present = held_.DCLT_Present;
    shown.Drive_Type = state_.SC_Drive_Type;
    shown.View = view_;
    view_if_.Show_Layout(shown);

    // Example: version 3 with the PWM layout shows PWM and User ID. A pre-3 reply shows the Old
    // group whatever its layout.
    int groups = SC_Group::Old;
    if (shown.V3) {
        switch (reply.Layout) {
            case SC_Layout_Id::V3_PWM:
                groups = SC_Group::PWM | SC_Group::User_ID;
                break;
            case SC_Layout_Id::V3_Anti_Stall:
                groups = SC_Group::Anti_Stall | SC_Group::User_ID;
                break;
            default:
                groups = SC_Group::V3_Full | SC_Group::User_ID;
                break;
        }
    }
    view_if_.Show_Entries(entries, groups);

    // The fault byte is shown on version 3, or when the display settings for this version and
    // letter say the reply has one.
    if (shown.V3 || shown.Settings.Has_Fault) {
        Decode_Fault(state_, reply.Fault_Code);
        view_if_.Show_Fault(reply.Fault_Code, state_.Fault_Short, state_.Fault_Text);
    }
    if (state_.Show_AD_Debug && reply.Diagnostics) {
        view_if_.Show_Diagnostics(SC_Diagnostics_Text(*reply.Diagnostics));
    }
    // The fields just refilled are checked again against the image.
    view_if_.Check_All(groups);
    Update_Set_Button();
}

void ScController::Set() {
    Calibrate_If_Used();
    // Changed_Mask holds edits since the last clear, so the notice only follows a user change of
    // either motor direction.
    const bool direction_changed = SC_Has(masks_.Changed_Mask, SC_Field::Mtr1_Dir) ||
                                   SC_Has(masks_.Changed_Mask, SC_Field::Mtr2_Dir);
    if (state_.Show_DirChg_Notice && direction_changed) {
        view_if_.Direction_Notice();
        if (view_if_.Closing()) {
            return;
        }
    }
    const SC_Entries entries = view_if_.Read_Entries();
    if (!Write_Allowed(entries)) {
        return;
    }
    view_if_.Show_Busy(true);
    if (state_.Sim_Device.isEmpty()) {
        if (V3() && state_.Show_SC_Defaults_Notice) {
            view_if_.Defaults_Notice();
        }
        // The history compares the bytes of the last image read from the device with those of the
        // shown entries. If they cannot be kept, nothing is sent.
        if (const auto refusal = Keep_Before_Write(
                History(), state_.Keep_Write_History, SC_Setup_Bytes(state_, device_image_),
                SC_Setup_Bytes(state_, SC_Shown_Image(entries, V3(), image_)))) {
            refusal_ = Write_Refusal::History_Not_Kept;
            view_if_.Message(*refusal, QStringLiteral("Set"));
            view_if_.Show_Busy(false);
            return;
        }
        int command = SC_Command::Write;
        const int n = SC_Build_Request(state_, held_, blocks_, entries, command, unlock_code_, tx_);
        Transfer(command, n);
    }
    // Any answer counts: a device whose reply was spoiled on the line may
    // still have taken the write, and the read after it shows what it holds.
    if (!Is_Silent_Reply(rx_)) {
        SC_Store_Written(state_, held_, blocks_, entries, image_);
        Clear_Changes();
        // The device stores the settings; the windows stay live meanwhile.
        link_.Delay_MSec(write_wait_ms_);
        if (!view_if_.Closing()) {
            Recall();
        }
    } else {
        // Nobody took the write: the next one waits for a read that agrees.
        layout_confirmed_ = false;
        if (!view_if_.Closing()) {
            view_if_.Show_Comm_Status(SC_Comm_Status::Lost);
        }
    }
    view_if_.Show_Busy(false);
}

// Only fields written by the active layout and present as a control in this firmware's layout are
// checked. Pre-3 checks get the VI/VM limits from the Range text and drive type. Example: an empty
// Number box is refused even when its rule would pass.
SC_Field_Set ScController::Refused_Fields(const SC_Entries& entries) const {
    const bool v3 = V3();
    sc_rules::Context context;
    context.Device = &state_;
    context.Drive_Type = state_.SC_Drive_Type;
    context.Encoder_Ratio = held_.Encoder_Ratio;
    if (!v3) {
        const sc_rules::RangeCheck range =
            sc_rules::Check_Range(entries.Text(SC_Field::Range, false), state_.SC_Drive_Type);
        context.VI_VM_Min = range.VI_VM_Min;
        context.VI_VM_Max = range.VI_VM_Max;
    }
    const SC_Field_Set written =
        SC_Written_Fields(SC_Write_Layout(blocks_, state_.Firmware_Version));
    SC_Field_Set refused;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (!SC_Has(written, setting.Field) || setting.In(v3).Control == nullptr) {
            continue;
        }
        const QString& text = entries.Text(setting.Field, v3);
        bool valid = true;
        switch (setting.Kind) {
            case SC_Kind::Number:
            case SC_Kind::Hex:
            case SC_Kind::Analog:
            case SC_Kind::Period:
            case SC_Kind::Real:
            case SC_Kind::List_Number:
                // An empty box is no value.
                valid = !text.trimmed().isEmpty() &&
                        sc_rules::Field_Valid(setting.Field, v3, entries, context);
                break;
            case SC_Kind::Chars:
                // The ID the device holds goes back as it is, a blank one too.
                valid = text == image_.User_ID || !sc_rules::UserID_Invalid_On_Leave(
                                                      text, state_.Factory_Mode, image_.User_ID);
                break;
            default:
                valid = sc_rules::Field_Valid(setting.Field, v3, entries, context);
                break;
        }
        if (!valid) {
            refused |= SC_Fields({setting.Field});
        }
    }
    return refused;
}

bool ScController::Write_Allowed(const SC_Entries& entries) {
    refusal_ = Write_Refusal::None;
    // A simulation is never refused for an unconfirmed layout; a real device needs agreed reads
    // first.
    if (state_.Sim_Device.isEmpty() && !layout_confirmed_) {
        refusal_ = Write_Refusal::Layout_Unconfirmed;
        view_if_.Message(Write_Refusal_Text(refusal_), QStringLiteral("Set"));
        return false;
    }
    const SC_Field_Set refused = Refused_Fields(entries);
    if (refused.none()) {
        return true;
    }
    QStringList names;
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (SC_Has(refused, setting.Field)) {
            names << QString::fromLatin1(setting.Name);
            // Each refused field is tracked as invalid, so it is marked in the window as typing
            // would mark it.
            Track_Field(setting.Field, false, entries);
        }
    }
    masks_.Invalid_Mask |= refused;
    Update_Set_Button();
    refusal_ = Write_Refusal::Invalid_Fields;
    view_if_.Message(Write_Refusal_Text(refusal_, names), QStringLiteral("Set"));
    return false;
}

void ScController::Recall() {
    Calibrate_If_Used();
    Clear_Changes();
    // Changes are cleared before the read, so the refill starts unmarked. Request 0 is the full
    // read, shown on agreement.
    const SC_Comm_Status status = Read(true, 0);
    // A window closed during the read's wait is told nothing more.
    if (view_if_.Closing()) {
        return;
    }
    // Every status but Connected is shown as Lost, including Not_Connected from a failed read.
    view_if_.Show_Comm_Status(status == SC_Comm_Status::Connected ? SC_Comm_Status::Connected
                                                                  : SC_Comm_Status::Lost);
    Update_Set_Button();
}

bool ScController::Upgrade() {
    // A firmware upgrade may reset the device's settings: they are kept
    // first, where the user can load them back.
    const QString backup =
        Settings_Backup_Path(state_.Start_Dir, QStringLiteral("SpeedControl"), image_.User_ID,
                             QDateTime::currentDateTime(), QStringLiteral(".osc"));
    QDir().mkpath(QFileInfo(backup).absolutePath());
    if (!SC_Save_Setup(state_, image_, backup)) {
        view_if_.Message(QStringLiteral("The settings could not be kept before the upgrade:\r\n") +
                             backup + QStringLiteral("\r\nThe upgrade was not started."),
                         QStringLiteral("Upgrade"));
        return false;
    }
    state_.Settings_Backup_File = backup;
    // Only the upgrade bit is set, so the request uses the upgrade layout and carries the unlock
    // code.
    blocks_.PWM_Block = false;
    blocks_.Anti_Stall_Block = false;
    blocks_.Upgrade_Block = true;
    int command = SC_Command::Upgrade_Base;
    const int n = SC_Build_Request(state_, held_, blocks_, view_if_.Read_Entries(), command,
                                   unlock_code_, tx_);
    // The request carries the boot loader's unlock digits and their
    // checksum: no trace shows them.
    link_.Hide_Next_Request(1, n);
    Transfer(command, n);
    // The request is sent once: a later Set or Recall of this window must not
    // carry the upgrade bits again (a device that refused the unlock digits is
    // still in normal operation and would otherwise read as lost).
    blocks_.Upgrade_Block = false;
    const int answer = protocol::Cell(rx_, 1);
    // The answer is either a Speed Control letter or '$'; any other byte 1 is reported as no
    // answer.
    return SC_Type_Code_Of(answer) != 0 || answer == '$';
}

bool ScController::View_Needs_Read(int index) const {
    const bool block_view = view_ == 4 || view_ == 5;
    // Views 4 and 5 are the block views. A read is needed when moving to another block view, or
    // from a block view to views 0..3. Example: view 4 to 2 gives true; view 1 to 2 gives false.
    return (index == 4 && view_ != 4) || (index == 5 && view_ != 5) || (index <= 3 && block_view);
}

void ScController::Select_View(int index) {
    const bool block_view = view_ == 4 || view_ == 5;
    // View 4 reads with the PWM block, view 5 with the anti-stall block, and views 0..3 with
    // neither. These are the same cases View_Needs_Read reports.
    if (index == 4 && view_ != 4) {
        blocks_.Anti_Stall_Block = false;
        blocks_.PWM_Block = true;
        Recall();
    } else if (index == 5 && view_ != 5) {
        blocks_.PWM_Block = false;
        blocks_.Anti_Stall_Block = true;
        Recall();
    } else if (index <= 3 && block_view) {
        blocks_.PWM_Block = false;
        blocks_.Anti_Stall_Block = false;
        Recall();
    }
    // A window closed during the read keeps its old view number.
    if (view_if_.Closing()) {
        return;
    }
    view_ = index;
    view_if_.Show_View(index);
}

void ScController::Load_Defaults(bool reset_image) {
    // No setup-file values remain to keep once defaults are loaded.
    kept_.clear();
    if (reset_image) {
        image_ = SC_Default_Image(state_.Firmware_Version);
    }
    SC_Entries entries = view_if_.Read_Entries();
    SC_Load_Default_Entries(entries);
    view_if_.Show_Entries(entries, SC_Group::All);
    // The invalid mask is cleared after the checks, so the Set button is judged with no field
    // refused.
    view_if_.Check_All(SC_Group::All);
    masks_.Invalid_Mask.reset();
    Update_Set_Button();
}

void ScController::Load_Setup() {
    // The setup file becomes the current INI file before it is read, even when reading then fails.
    state_.INI_File = state_.SC_Setup_File;
    const QString path = Setup_File_Path(state_, state_.SC_Setup_File);
    const IniDocument file = IniDocument::Read(path);
    if (!Setup_File_Loadable(file)) {
        view_if_.Message(QStringLiteral("The setup file could not be read:\r\n") + path,
                         QStringLiteral("Load Setup"));
        return;
    }
    const int file_drive = SC_Setup_File_Drive(file);
    const bool prompted = SC_Setup_Asks_Drive(state_, file_drive);
    // The user is only asked when SC_Setup_Asks_Drive finds the file's drive needs confirming.
    // Cancelling, or a closed window, loads nothing.
    if ((prompted && view_if_.Cancel_Loading()) || view_if_.Closing()) {
        return;
    }
    const SC_Entries entries = view_if_.Read_Entries();
    kept_.clear();
    QStringList not_shown;
    for (const SC_Setup_Step& step :
         SC_Load_Setup_Steps(file, state_, image_, entries.Analog_Unit, file_drive, prompted)) {
        // Flags go straight into the image; they have no box in the window.
        if (step.What == SC_Setup_Step::Kind::Flags) {
            image_.Flags = step.Value;
            continue;
        }
        view_if_.Apply_Setup_Step(step);
        // A list keeps its selection for a value it does not hold: the user
        // is told, and saving keeps the file's value.
        if (step.What == SC_Setup_Step::Kind::Text &&
            SC_Setting_Of(step.Field).Kind == SC_Kind::List_Number &&
            view_if_.Read_Entries().Text(step.Field, V3()) != step.Text) {
            kept_[step.Field] = step.Text;
            const char* key = SC_Setting_Of(step.Field).Setup_Key;
            // The message names the field by its setup key, or by its setting name when it has
            // none.
            not_shown << QString::fromLatin1(key != nullptr ? key
                                                            : SC_Setting_Of(step.Field).Name) +
                             QLatin1Char('=') + step.Text;
        }
    }
    if (!not_shown.isEmpty()) {
        view_if_.Show_Not_Loaded(
            QStringLiteral("These values of the setup file cannot be shown for this drive and "
                           "were not loaded: ") +
            not_shown.join(QStringLiteral(", ")) +
            QStringLiteral("\r\nSaving the setup keeps them in the file."));
    }
    // Only changes recorded while applying the file mark the setup as changed.
    if (masks_.Changed_Mask.any()) {
        state_.Setup_Changed = true;
    }
}

bool ScController::Save_Setup() {
    // Saves the image as it stands, not the shown entries.
    return Write_Setup(image_);
}

bool ScController::Write_Setup(const SC_Image& image) {
    QString reason;
    if (!SC_Save_Setup(state_, image, state_.SC_Setup_File, &reason)) {
        QString text = QStringLiteral("The setup file could not be saved:\r\n") +
                       Setup_File_Path(state_, state_.SC_Setup_File);
        if (!reason.isEmpty()) {
            text += QStringLiteral("\r\n") + reason;
        }
        view_if_.Message(text, QStringLiteral("Save Setup"));
        return false;
    }
    // The setup counts as unchanged only after a successful save.
    state_.Setup_Changed = false;
    return true;
}

bool ScController::Save_Shown_Setup() {
    // Only invalid fields that belong to the setup file block the save.
    const SC_Field_Set invalid = masks_.Invalid_Mask & SC_Setup_Fields();
    if (invalid.any()) {
        QStringList names;
        for (const SC_Setting& setting : SC_All_Settings()) {
            if (SC_Has(invalid, setting.Field)) {
                names << QString::fromLatin1(setting.Name);
            }
        }
        view_if_.Message(QStringLiteral("The setup was not saved. Not valid: ") +
                             names.join(QStringLiteral(", ")),
                         QStringLiteral("Save Setup"));
        return false;
    }
    SC_Entries entries = view_if_.Read_Entries();
    // A file value that could not be shown stays as the file had it, unless
    // the user changed the field since.
    for (const auto& [field, text] : kept_) {
        if (!SC_Has(masks_.Changed_Mask, field)) {
            entries.Text(field, V3()) = text;
        }
    }
    // The saved image is the shown entries laid over the current image.
    return Write_Setup(SC_Shown_Image(entries, V3(), image_));
}

void ScController::Track_Field(SC_Field field, bool valid) {
    Track_Field(field, valid, view_if_.Read_Entries());
}

void ScController::Track_Field(SC_Field field, bool valid, const SC_Entries& entries) {
    // SC_Track_Field updates the masks. When it reports no action, neither the mark nor the Set
    // button is touched.
    const SC_Track_Result result =
        SC_Track_Field(field, valid, entries, image_, held_, V3(), masks_);
    if (!result.Acted) {
        return;
    }
    if (result.Marked) {
        view_if_.Show_Mark(*result.Marked, result.Mark);
    }
    Update_Set_Button();
}

void ScController::Update_Set_Button() {
    // The Set button follows the masks, judged only over the fields the active layout writes.
    view_if_.Show_Set_Button(::Update_Set_Button(
        masks_, SC_Written_Fields(SC_Write_Layout(blocks_, state_.Firmware_Version))));
}

void ScController::Clear_Changes() {
    view_if_.Clear_Marks(SC_Clear_Changes(masks_));
}

void ScController::Mark_Changed(const SC_Field_Set& fields) {
    masks_.Changed_Mask |= fields;
}

std::optional<SC_Encoder_Display> ScController::Encoder_Changed(const QString& lines,
                                                                const QString& msel) {
    // An empty line count changes nothing and shows nothing. The ratio is held only when
    // SC_Encoder_Ratio can work it out.
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    image_.Encoder_Lines = SC_Encoder_Lines(lines);
    auto shown = SC_Encoder_Ratio(lines, msel);
    if (shown) {
        held_.Encoder_Ratio = shown->Encoder_Ratio;
    }
    return shown;
}

void ScController::Delay_Longer() {
    // The step grows with each call. Example: One_uSec_Count 5 from adjust 0 adds 5, then 10.
    ++delay_adjust_;
    state_.Ten_uSec_Count += delay_adjust_ * state_.One_uSec_Count;
}

void ScController::Delay_Shorter() {
    // The count is only shortened while it is at least twice One_uSec_Count. Example: from adjust
    // 0, Ten_uSec_Count 50 and One_uSec_Count 5 give adjust -1 and 45.
    if (state_.Ten_uSec_Count >= 2 * state_.One_uSec_Count) {
        --delay_adjust_;
        state_.Ten_uSec_Count += delay_adjust_ * state_.One_uSec_Count;
    }
}

History_Device ScController::History() const {
    // The history is filed under the User ID last read from the device, not the one shown in the
    // window.
    return {state_.Start_Dir, QStringLiteral("SpeedControl"), device_image_.User_ID,
            QStringLiteral(".osc")};
}
