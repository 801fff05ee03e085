#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/write_refusal.h"
#include "protocol/read_agreement.h"
#include "settings/write_history.h"
#include "speed_control/sc_codec.h"
#include "speed_control/sc_encoder.h"
#include "speed_control/sc_image.h"
#include "speed_control/sc_tracking.h"
#include "speed_control/sc_view.h"

class SpiLink;
struct SharedState;

// The Speed Control editor's commands without widgets: it owns the view and
// block selections, the change and error marks and the request and reply of
// its transactions; the held records belong to the application. The window
// forwards its handlers here and shows what it is told (ScView).
class ScController {
  public:
    ScController(SharedState& state, SpiLink& link, SC_Image& image, SC_Held& held, ScView& view);

    // The boot-loader unlock code for Upgrade! (SPI_Hardware.Ini [Upgrade]).
    void Set_Unlock_Code(const QString& code) { unlock_code_ = code; }
    // The wait after a good Set (one second); tests may shorten it.
    void Set_Write_Wait_MSec(int ms) { write_wait_ms_ = ms; }

    // Start-up: not connected, full-image views, first view.
    void Start();
    // The header read, then the full read of that generation; the status
    // they end in (a different type than last time: Type_Changed).
    SC_Comm_Status Open_Reads();

    // One read: request added to the read command (0 full, 0x3F header,
    // 0x3E analog sample). Connected when the device answered, Not_Connected
    // when not; show: the image is decoded and shown. A settings read is
    // taken only when its reply agrees with the layout taken last; otherwise
    // whole sequences are read from the identification until two agree (see
    // Read_Until_Agreed), and nothing is taken when they never do.
    SC_Comm_Status Read(bool show, int request);
    // Where the device's history of writes is kept: its kind and the user ID
    // the last read taken showed.
    History_Device History() const;
    // Why the last Set sent nothing (None when it sent its write).
    Write_Refusal Last_Refusal() const { return refusal_; }
    // How the last settings read ended: Disagreed when the device's answers
    // did not agree, so nothing was taken.
    Read_Outcome Last_Read_Outcome() const { return last_outcome_; }
    // The analog sample of the last sample read; empty when not valid.
    std::optional<int> Last_Sample() const { return SC_Sample_Value(rx_); }

    void Set();
    void Recall();
    // Upgrade!: the held settings are kept in a setup file under "backups"
    // (SessionState::Settings_Backup_File), then the boot loader is asked
    // for. A backup that cannot be written is reported and nothing is sent.
    // True when the device answered the request.
    bool Upgrade();
    // The View menu: the block views read their block, the others the image
    // (a read the window refuses while the link is busy).
    bool View_Needs_Read(int index) const;
    void Select_View(int index);
    // Defaults / Factory: every control to its default (reset_image: the held
    // record too), every field checked again, no errors left.
    void Load_Defaults(bool reset_image);

    // Setup files: loads SC_Setup_File into the controls (Setup_Changed when
    // that changed anything), or tells the user and changes nothing when the
    // file holds no setup (see Setup_File_Loadable); writes the held image to SC_Setup_File,
    // false when it was not written (the user is told, Setup_Changed stays).
    void Load_Setup();
    bool Save_Setup();
    // "Save Changes?" answered Yes: writes what the controls show, when every
    // field the file keeps is valid; otherwise says which are not and writes
    // nothing. False when nothing was written.
    bool Save_Shown_Setup();

    // Change tracking: one field's verdict, the Set button, clearing.
    void Track_Field(SC_Field field, bool valid);
    void Track_Field(SC_Field field, bool valid, const SC_Entries& entries);
    void Update_Set_Button();
    void Clear_Changes();
    // An initialisation that completed marks FS and C changed.
    void Mark_Changed(const SC_Field_Set& fields);
    // The changes are not the device's: start-up ends with none.
    void Forget_Changes() { masks_.Changed_Mask.reset(); }

    // The encoder box or the version-3 microstep box changed: the line count
    // goes into the held image (also when the microstep box is empty); what
    // the anti-stall fields show when a ratio can be formed.
    std::optional<SC_Encoder_Display> Encoder_Changed(const QString& lines, const QString& msel);
    float Encoder_Ratio() const { return held_.Encoder_Ratio; }
    // The User ID the device holds (the factory ID may not replace it).
    const QString& Device_User_ID() const { return image_.User_ID; }

    // Delay tuning (-c): the 10 us count one step longer or shorter.
    void Delay_Longer();
    void Delay_Shorter();
    int Delay_Adjust() const { return delay_adjust_; }

    bool V3() const;
    const SC_Masks& Masks() const { return masks_; }
    const SC_Blocks& Blocks() const { return blocks_; }
    int View() const { return view_; }

  private:
    void Show_Image();
    // The settings reads of requests (each added to the read command), under
    // the agreement rule; the first run's reads follow the letter the
    // identification found. On Agreed the state holds the last reply's
    // header and rx_ its reply; otherwise the state is as before.
    Read_Outcome Agreed_Reads(const std::vector<int>& requests, std::optional<int> letter);
    // One read of a run: the request built for the layout known so far, its
    // reply chained, its header taken so that the next request follows it.
    // False ends the run.
    bool Chain_Read(int request, ReadChain& chain);
    // The identification transaction, chained.
    bool Chain_Identify(ReadChain& chain);
    // The write gate: the fields the write carries whose entries are empty or
    // break their rule; they are marked and named, and nothing is sent.
    SC_Field_Set Refused_Fields(const SC_Entries& entries) const;
    bool Write_Allowed(const SC_Entries& entries);
    // Writes a setup file of the image; the user is told when it fails.
    bool Write_Setup(const SC_Image& image);
    void Transfer(int command, int data_bytes);
    void Calibrate_If_Used();
    // The reply of the request in tx_ (simulated or from the device).
    void Exchange(int command, int data_bytes, const SC_Entries& entries);

    SharedState& state_;
    SpiLink& link_;
    SC_Image& image_;
    SC_Held& held_;
    ScView& view_if_;
    SC_Masks masks_;
    SC_Blocks blocks_;
    int view_ = 1;
    int delay_adjust_ = 0;
    int write_wait_ms_ = 1000;
    QString unlock_code_;
    // The layout of the last read taken while the editor is open; nothing
    // before the first one.
    std::optional<Reply_Identity> confirmed_;
    // The last settings read was taken: writes are built only then.
    bool layout_confirmed_ = false;
    Read_Outcome last_outcome_ = Read_Outcome::No_Answer;
    Write_Refusal refusal_ = Write_Refusal::None;
    // Values of the loaded setup file that the controls could not show; a
    // save of what the window shows keeps them for the fields not changed.
    std::map<SC_Field, QString> kept_;
    // The image as the last read taken showed it: what the device holds,
    // before a setup file or Defaults changed the held flags or values.
    SC_Image device_image_;
    std::vector<int> tx_ = std::vector<int>(SC_Buffer_Last + 1, 0);
    std::vector<int> rx_ = std::vector<int>(SC_Buffer_Last + 1, 0);
};
