/*
 * Runs the Motor Interface editor's commands between the window (MiView), the SPI link or a
 * simulated device, and the held records. Every read goes through Agreed_Reads, which chains
 * identification, header and full reads and takes them only on agreement; that sets
 * layout_confirmed_, which Set's gate needs before any write is built. Set checks the fields its
 * write carries, has Keep_Before_Write keep what the device held, sends, waits, then recalls so
 * the controls show what the device holds. Setup files load into the controls field by field, and
 * values that cannot be shown are held back so a later save writes them again.
 */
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
#include "settings/write_history.h"
#include "spi/calibration_policy.h"
#include "spi/identification.h"
#include "spi/spi_link.h"

// Only references are held, so the state, link, records and view must outlive the controller.
MiController::MiController(SharedState& state, SpiLink& link, MI_Records& records, MiView& view)
    : state_(state), link_(link), records_(records), view_if_(view) {}

MI_Drive MiController::Drive() const {
    return MI_Drive_Of(state_);
}

// The busy-wait counts time the parallel port's lines only.
void MiController::Calibrate_If_Used() {
    // Set and Recall call this first; Calibration_Needed decides from the delay-count display flag
    // and whether the link runs through the parallel port.
    if (Calibration_Needed(state_.Show_Delay_Counts, Connected_Through_Parallel_Port(state_))) {
        link_.Calibrate();
    }
}

bool MiController::Open() {
    // Connection and confirmed layout are dropped first, so an opening that gets no agreed answer
    // leaves Set refusing with Layout_Unconfirmed.
    state_.Connected = false;
    confirmed_.reset();
    layout_confirmed_ = false;
    // Each opening starts in the User Parameters view: a view kept from an
    // earlier window would make Set write the default parameters while the
    // menu shows the user's.
    view_ = MI_View::User;
    view_if_.Show_View(view_);
    if (state_.Show_Delay_Counts) {
        view_if_.Show_Delay_Counts(QString::number(state_.Ten_uSec_Count) + QStringLiteral(" , ") +
                                   QString::number(state_.Six_uSec_Count));
    }
    // The stored letter's first character seeds the first run; an empty letter leaves that run
    // unseeded.
    std::optional<int> letter;
    if (!state_.Device_Letter.isEmpty()) {
        letter = state_.Device_Letter.at(0).unicode();
    }
    view_if_.Show_Busy(true);
    // full_only false: each run reads the header before the full read.
    const bool answered = Agreed_Reads(false, letter) == Read_Outcome::Agreed;
    view_if_.Show_Busy(false);
    // A window that closed during the reads gets nothing more shown, and Open reports false even
    // when the device answered.
    if (view_if_.Closing()) {
        return false;
    }
    if (answered) {
        Show_Connection(true);
        view_if_.Show_View_Menus(MI_View_Menus_For(Drive(), state_));
        view_if_.Show_MSEL_List(MI_MSEL_Items_For(Drive(), 256));
        // The defaults are loaded and adopted into the held image before MI_Take_Read applies the
        // reply, with those defaults, to the image.
        Load_Defaults(true);
        MI_Take_Read(rx_, Drive(), true, view_, records_.Image, records_.Defaults);
        Show_Image();
        // The copy after the read is the baseline that Set's history and History() use for what
        // the device holds.
        device_image_ = records_.Image;
    } else {
        Show_Connection(false);
    }
    // Every opening, answered or not, starts with no field counted as changed.
    masks_.Changed_Mask.reset();
    Update_Set_Button();
    return answered;
}

// rx_ is cleared first, so any part of the reply left unfilled reads as cleared. A simulation
// builds its reply from its letter, the firmware version and the current entries, with the PWM
// flag only in the Motor view and only when that view's menu exists.
void MiController::Exchange(int data_bytes) {
    Clear_Reply(rx_);
    if (!state_.Sim_Device.isEmpty()) {
        const bool pwm_view = view_ == MI_View::Motor && MI_View_Menus_For(Drive(), state_).Motor;
        MI_Simulate_Reply(state_.Sim_Device.at(0).toLatin1(), state_.Firmware_Version,
                          view_if_.Read_Entries(), pwm_view, rx_);
        return;
    }
    // Sends the command value plus data_bytes values, capped at tx_'s size: data_bytes 10 sends 11
    // values.
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(data_bytes) + 1, tx_.size());
    link_.SPI_Transfer(std::span<const int>(tx_.data(), length), rx_);
}

// Sends the read command followed by Identify_Last values of 255; the chain's verdict on the reply
// decides whether the run goes on.
bool MiController::Chain_Identify(ReadChain& chain) {
    Clear_Reply(rx_);
    tx_[0] = MI_Read_Command;
    std::fill(tx_.begin() + 1, tx_.begin() + 1 + Identify_Last, 255);
    link_.SPI_Transfer(std::span<const int>(tx_.data(), Identify_Last + 1), rx_);
    return chain.Add(rx_);
}

bool MiController::Chain_Read(bool full, ReadChain& chain) {
    int n = MI_Build_Request(MI_Read_Command, Drive(), view_, state_.MI_Extra_Bytes,
                             view_if_.Read_Entries(), tx_);
    // A header read sends the same request cut to MI_Read_Length.
    if (!full) {
        n = MI_Read_Length(Drive(), false, state_.MI_Extra_Bytes);
    }
    Exchange(n);
    if (!chain.Add(rx_)) {
        return false;
    }
    const std::optional<MI_Header> header = MI_Parse_Header(rx_);
    if (!header) {
        // Another family's letter: this editor has no layout for it.
        return false;
    }
    // The header is applied to the state so the next request of the run is built from it; a
    // closing window ends the run.
    MI_Apply_Header(state_, *header);
    return !view_if_.Closing();
}

Read_Outcome MiController::Agreed_Reads(bool full_only, std::optional<int> letter) {
    // Each chained read rewrites the device part of the state from its header, so a copy is kept
    // to restore before a fresh run and after any outcome but Agreed.
    const ConnectedDevice device_before = state_;
    // One run: optional identification, optional header read, then the full read only when every
    // earlier step was accepted; the chain gives the result.
    const auto run = [&](bool identify, bool header, std::optional<int> first) {
        ReadChain chain(first);
        if ((!identify || Chain_Identify(chain)) && (!header || Chain_Read(false, chain))) {
            Chain_Read(true, chain);
        }
        return Run_Result_Of(chain);
    };
    Run_Result result;
    if (!state_.Sim_Device.isEmpty()) {
        // A simulation answers what it is asked: nothing to confirm.
        result = run(false, !full_only, std::nullopt);
    } else {
        // The first run starts without identification, seeded with the letter; each further run
        // restores the saved state and starts from identification and the header read. confirmed_
        // passes the layout taken last.
        result = Read_Until_Agreed([&] { return run(false, !full_only, letter); },
                                   [&] {
                                       static_cast<ConnectedDevice&>(state_) = device_before;
                                       return run(true, true, std::nullopt);
                                   },
                                   confirmed_);
    }
    Read_Outcome outcome = result.Outcome;
    // On Agreed the result carries an identity, whose letter must map to a Motor Interface class.
    if (outcome == Read_Outcome::Agreed && !MI_Class_Of_Letter(result.Identity->Letter)) {
        // Answers that agree on another family's letter are no answer here.
        outcome = Read_Outcome::No_Answer;
    }
    if (outcome == Read_Outcome::Agreed) {
        confirmed_ = result.Identity;
        if (state_.Sim_Device.isEmpty()) {
            // What the reads agreed on stands for the device from now on.
            state_.Device_Letter = QString(QChar(confirmed_->Letter));
        }
    } else {
        static_cast<ConnectedDevice&>(state_) = device_before;
    }
    // Follows only this run's outcome, so a failed read after a good one blocks writes again.
    layout_confirmed_ = outcome == Read_Outcome::Agreed;
    last_outcome_ = outcome;
    return outcome;
}

bool MiController::Read() {
    view_if_.Show_Busy(true);
    // full_only: the full read alone, no header read.
    const bool taken = Agreed_Reads(true, std::nullopt) == Read_Outcome::Agreed;
    if (taken && !view_if_.Closing()) {
        // A taken read drops any setup values held back, since the image now shows the device.
        kept_fields_.reset();
        MI_Take_Read(rx_, Drive(), true, view_, records_.Image, records_.Defaults);
        Show_Image();
        device_image_ = records_.Image;
    }
    // Busy is cleared even when the window is closing.
    view_if_.Show_Busy(false);
    return taken;
}

void MiController::Show_Image() {
    const MI_Drive drive = Drive();
    view_if_.Show_View_Menus(MI_View_Menus_For(drive, state_));
    const MI_Decoded decoded = MI_Decode_Reply(rx_, drive, view_, records_.Defaults);
    MI_Image& image = records_.Image;
    // The image takes the decoded values before the captions are built from its User_ID.
    MI_Take_Decoded(image, decoded);

    MI_Shown shown;
    shown.Captions = MI_Captions_For(drive, state_.Firmware_Version_Text, image.User_ID, view_);
    shown.Frames = MI_Frames_For(drive, view_);
    // A fault code is decoded into the state's short and long texts, which are shown with the
    // code.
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
    // A shown User_ID frame sends that field to the controls even when the reply did not decode
    // it.
    if (shown.Frames.User_ID) {
        fields.set(MI_Index(MI_Field::User_ID));
    }
    // The microstep list is rebuilt for the image's value before the entries are shown.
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
    // The entries are read once; the gate, the notice test and the request all use this copy.
    const MI_Entries entries = view_if_.Read_Entries();
    if (!Write_Allowed(entries)) {
        return;
    }
    // A simulated device skips the notice, the history and the exchange.
    if (state_.Sim_Device.isEmpty()) {
        const int command = Write_Command();
        // The notice shows outside the Defaults view, with the setting on, on a V3 drive, when the
        // trimmed upper-cased user ID is not the factory one; a window closed from it ends Set
        // before anything is kept or sent.
        if (view_ != MI_View::Defaults && state_.Show_MI_Defaults_Notice && Drive().V3() &&
            entries.Text_Of(MI_Field::User_ID).trimmed().toUpper() != MI_Factory_User_ID) {
            view_if_.Defaults_Notice();
            if (view_if_.Closing()) {
                return;
            }
        }
        // The history gets what the device held and that image with the entries applied; a refusal
        // text stops Set with History_Not_Kept and nothing sent.
        MI_Image written = device_image_;
        MI_Take_Entries(written, entries);
        if (const auto refusal = Keep_Before_Write(History(), state_.Keep_Write_History,
                                                   MI_Setup_Bytes(state_, device_image_),
                                                   MI_Setup_Bytes(state_, written))) {
            refusal_ = Write_Refusal::History_Not_Kept;
            view_if_.Message(*refusal, QStringLiteral("Set"));
            return;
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
    // Any answer counts: a device whose reply was spoiled on the line may
    // still have taken the write, and the read after it shows what it holds.
    if (Is_Silent_Reply(rx_)) {
        // Nobody took the write: the next one waits for a read that agrees.
        layout_confirmed_ = false;
        Show_Connection(false);
        return;
    }
    // On any answer the held image takes the entries and the marks are cleared; the Recall after
    // write_wait_ms_ replaces the image with what the device reports.
    MI_Take_Entries(records_.Image, entries);
    Clear_Marks();
    // The device stores the settings; the windows stay live meanwhile.
    link_.Delay_MSec(write_wait_ms_);
    if (!view_if_.Closing()) {
        Recall();
    }
}

int MiController::Write_Command() const {
    // The Defaults view adds MI_Defaults_Bit to the write command.
    return view_ == MI_View::Defaults ? MI_Write_Command | MI_Defaults_Bit : MI_Write_Command;
}

MI_Field_Set MiController::Written_Fields() const {
    // In the Motor view the write layout is looked up with MI_PWM_Bit added to the command.
    const int sent = view_ == MI_View::Motor ? Write_Command() | MI_PWM_Bit : Write_Command();
    return MI_Written_Fields(MI_Write_Layout_Of(Drive(), view_, sent));
}

bool MiController::Write_Allowed(const MI_Entries& entries) {
    // Reset on each call, so Last_Refusal describes this Set alone.
    refusal_ = Write_Refusal::None;
    // A simulation needs no confirmed layout.
    if (state_.Sim_Device.isEmpty() && !layout_confirmed_) {
        refusal_ = Write_Refusal::Layout_Unconfirmed;
        view_if_.Message(Write_Refusal_Text(refusal_), QStringLiteral("Set"));
        return false;
    }
    const MI_Field_Set written = Written_Fields();
    QStringList names;
    // Every written field that fails its rule is named and marked invalid before the single
    // message, so the user sees all of them at once.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        if (written.test(i) && !MI_Entry_Writable(field, entries, state_, records_.Image.User_ID,
                                                  state_.Factory_Mode)) {
            names << QString::fromLatin1(MI_Setting_Of(field).Name);
            Track_Field(field, false);
        }
    }
    if (names.isEmpty()) {
        return true;
    }
    refusal_ = Write_Refusal::Invalid_Fields;
    view_if_.Message(Write_Refusal_Text(refusal_, names), QStringLiteral("Set"));
    return false;
}

void MiController::Recall() {
    Calibrate_If_Used();
    Clear_Marks();
    const bool answered = Read();
    if (view_if_.Closing()) {
        return;
    }
    // The connection state and the Set button follow the read unless the window closed.
    Show_Connection(answered);
    Update_Set_Button();
}

void MiController::Select_View(MI_View view) {
    // The view changes before Recall so the read requests that view's layout.
    view_ = view;
    view_if_.Show_View(view);
    Recall();
}

void MiController::Load_Defaults(bool adopt) {
    // Values held back from a setup file no longer apply once the defaults are shown.
    kept_fields_.reset();
    const MI_Default_Show show = MI_Apply_Defaults(
        adopt, Drive(), view_, !state_.Sim_Device.isEmpty(), records_.Defaults, records_.Image);
    view_if_.Show_Entries(show.Entries, show.Shown);
}

void MiController::Load_Setup() {
    // INI_File is set even when the file cannot be read.
    state_.INI_File = state_.MI_Setup_File;
    const QString path = Setup_File_Path(state_, state_.MI_Setup_File);
    const IniDocument file = IniDocument::Read(path);
    if (!Setup_File_Loadable(file)) {
        view_if_.Message(QStringLiteral("The setup file could not be read:\r\n") + path,
                         QStringLiteral("Load Setup"));
        return;
    }
    const MI_Setup_Values values = MI_Load_Setup(file);
    // What the file says, field by field.
    MI_Entries from_file = view_if_.Read_Entries();
    const MI_Field_Set in_file = values.Fields;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (in_file.test(i)) {
            from_file.Text[i] = values.Entries.Text[i];
            from_file.Index[i] = values.Entries.Index[i];
        }
    }
    // A value the drive has no control for, or a microstep value its list
    // does not hold, cannot be shown: the controls keep theirs, the user is
    // told when it differs from the device, and saving keeps the file's.
    const MI_Field_Set shown =
        MI_Written_Fields(MI_Write_Layout_Of(Drive(), MI_View::User, MI_Write_Command));
    const std::vector<int> list = MI_MSEL_List(Drive());
    MI_Entries entries = view_if_.Read_Entries();
    MI_Field_Set fields;
    QStringList not_shown;
    // Copied before the MSEL value is rounded, so a save keeps the file's text: "8.5" rounds to 8
    // (half to even) and is shown as "8" only when the list holds 8, while this copy keeps "8.5".
    kept_entries_ = from_file;
    kept_fields_.reset();
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (!in_file.test(i)) {
            continue;
        }
        const auto field = static_cast<MI_Field>(i);
        bool can_show = shown.test(i);
        if (field == MI_Field::MSEL) {
            const auto msel = Whole_Number(Text_Value(from_file.Text_Of(field)));
            can_show = can_show && std::find(list.begin(), list.end(), msel) != list.end();
            from_file.Text_Of(field) = QString::number(msel);
        }
        if (can_show) {
            entries.Text_Of(field) = from_file.Text_Of(field);
            entries.Index_Of(field) = from_file.Index_Of(field);
            fields.set(i);
            continue;
        }
        // A field that cannot be shown is held back for saving; the user is told only when its
        // file value differs from the held image.
        kept_fields_.set(i);
        if (MI_Field_Changed(field, from_file, records_.Image)) {
            not_shown << QString::fromLatin1(MI_Setting_Of(field).Name) + QLatin1Char('=') +
                             kept_entries_.Text_Of(field);
        }
    }
    view_if_.Show_Entries(entries, fields);
    if (!not_shown.isEmpty()) {
        view_if_.Show_Not_Loaded(QStringLiteral("These values of the setup file cannot be shown "
                                                "for this drive and were not loaded: ") +
                                 not_shown.join(QStringLiteral(", ")) +
                                 QStringLiteral("\r\nSaving the setup keeps them in the file."));
    }
    // Setup_Changed is raised when any change mark is on after the entries are shown; it is not
    // cleared here.
    if (masks_.Changed_Mask.any()) {
        state_.Setup_Changed = true;
    }
}

bool MiController::Save_Setup() {
    return Write_Setup(records_.Image);
}

bool MiController::Write_Setup(const MI_Image& image) {
    QString reason;
    // A reason, when given, is added to the message; Setup_Changed is cleared only on success.
    if (!MI_Save_Setup(state_, image, state_.MI_Setup_File, &reason)) {
        QString text = QStringLiteral("The setup file could not be saved:\r\n") +
                       Setup_File_Path(state_, state_.MI_Setup_File);
        if (!reason.isEmpty()) {
            text += QStringLiteral("\r\n") + reason;
        }
        view_if_.Message(text, QStringLiteral("Save Setup"));
        return false;
    }
    state_.Setup_Changed = false;
    return true;
}

bool MiController::Save_Shown_Setup() {
    QStringList invalid;
    // Only the fields a setup file keeps are checked; one invalid field stops the whole save.
    for (MI_Field field : MI_Setup_Fields()) {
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
    MI_Entries entries = view_if_.Read_Entries();
    // A file value that could not be shown stays as the file had it, unless
    // the user changed the field since.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        // A field the user changed since the load saves the control's value instead of the
        // held-back one.
        if (kept_fields_.test(i) && !masks_.Changed_Mask.test(i)) {
            const auto field = static_cast<MI_Field>(i);
            entries.Text_Of(field) = kept_entries_.Text_Of(field);
            entries.Index_Of(field) = kept_entries_.Index_Of(field);
        }
    }
    MI_Take_Entries(shown, entries);
    return Write_Setup(shown);
}

void MiController::Track_Field(MI_Field field, bool valid) {
    // MI_Track_Field updates the masks from the current entries against the held image; a mark is
    // shown only when it is not None, and the Set button is refreshed each time.
    const MI_Track_Result result =
        MI_Track_Field(field, valid, view_if_.Read_Entries(), records_.Image, masks_);
    if (result.Mark != Field_Mark::None) {
        view_if_.Show_Mark(field, result.Mark);
    }
    Update_Set_Button();
}

bool MiController::User_ID_Left() {
    const QString text = view_if_.Read_Entries().Text_Of(MI_Field::User_ID);
    // Checked against the held user ID and the factory mode; an acceptable entry changes no mark
    // here.
    if (!MI_User_ID_Acceptable(text, records_.Image.User_ID, state_.Factory_Mode)) {
        Track_Field(MI_Field::User_ID, false);
        return false;
    }
    return true;
}

void MiController::Clear_Marks() {
    // MI_Clear_Marks resets the masks and returns the fields whose controls go back to black.
    const MI_Field_Set black = MI_Clear_Marks(masks_);
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (black.test(i)) {
            view_if_.Show_Mark(static_cast<MI_Field>(i), Field_Mark::Black);
        }
    }
}

void MiController::Update_Set_Button() {
    // The button follows the masks only for the fields this view's write carries.
    view_if_.Show_Set_Button(MI_Set_Button_For(masks_, Written_Fields()));
}

History_Device MiController::History() const {
    // The user ID comes from device_image_, so the history follows the last read taken, not the
    // unsaved entries.
    return {state_.Start_Dir, QStringLiteral("MotorInterface"), device_image_.User_ID,
            QStringLiteral(".mot")};
}
