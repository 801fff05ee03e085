#pragma once

#include <vector>

#include "core/write_refusal.h"
#include "motor_interface/mi_image.h"
#include "motor_interface/mi_layout.h"
#include "motor_interface/mi_rules.h"
#include "motor_interface/mi_view.h"
#include "protocol/read_agreement.h"
#include "settings/write_history.h"

class SpiLink;
struct SharedState;

// The held Motor Interface records; they belong to the application and
// outlive the editor window.
struct MI_Records {
    MI_Image Image;
    MI_Defaults Defaults;
};

// The Motor Interface editor's commands without widgets: it owns the view
// selection, the change and error marks and the request and reply of its
// transactions. The window forwards its handlers here and shows what it is
// told (MiView).
class MiController {
  public:
    MiController(SharedState& state, SpiLink& link, MI_Records& records, MiView& view);

    // The wait after a good Set (0.1 s); tests may shorten it.
    void Set_Write_Wait_MSec(int ms) { write_wait_ms_ = ms; }

    // The opening: not connected, the User Parameters view; the header read,
    // the defaults adopted, the full read; the status. False when the device
    // did not answer.
    bool Open();

    // The full read, decoded and shown. False when no Motor Interface
    // answered, or its answers did not agree (nothing is taken then). A read
    // is taken only when its reply agrees with the layout taken last;
    // otherwise whole sequences are read from the identification until two
    // agree (see Read_Until_Agreed).
    bool Read();
    // Where the device's history of writes is kept: its kind and the user ID
    // the last read taken showed.
    History_Device History() const;
    // Why the last Set sent nothing (None when it sent its write).
    Write_Refusal Last_Refusal() const { return refusal_; }
    // How the last read ended: Disagreed when the device's answers did not
    // agree, so nothing was taken.
    Read_Outcome Last_Read_Outcome() const { return last_outcome_; }
    // The type letter of the layout taken last; 0 before the first read.
    int Letter() const { return confirmed_ ? confirmed_->Letter : 0; }

    void Set();
    void Recall();
    void Select_View(MI_View view);
    // Defaults / Factory: the controls show the defaults; adopt: the held
    // image takes them too.
    void Load_Defaults(bool adopt);

    // Setup files: loads MI_Setup_File into the controls (Setup_Changed when
    // that changed anything), or tells the user and changes nothing when the
    // file holds no setup; writes the held image to MI_Setup_File, false when
    // it was not written (the user is told, Setup_Changed stays).
    void Load_Setup();
    bool Save_Setup();
    // "Save Changes?" answered Yes: writes what the controls show, when every
    // field the file keeps is valid; otherwise says which are not and writes
    // nothing. False when nothing was written.
    bool Save_Shown_Setup();

    // Field entry: a field's verdict after its change check; the user ID's
    // check when it is left (or Enter is pressed in it): false, and the field
    // marked invalid, when the entry cannot be written.
    void Track_Field(MI_Field field, bool valid);
    bool User_ID_Left();
    void Clear_Marks();

    MI_View View() const { return view_; }
    MI_Drive Drive() const;
    const MI_Masks& Masks() const { return masks_; }
    const MI_Image& Image() const { return records_.Image; }

  private:
    void Show_Image();
    // The reads of a run under the agreement rule: full_only, the full read
    // alone (Recall), else the header read and the full read following the
    // identification's letter. On Agreed the state holds the last reply's
    // header and rx_ the full reply; otherwise the state is as before.
    Read_Outcome Agreed_Reads(bool full_only, std::optional<int> letter);
    // One read of a run (header or full), chained; its header is taken so
    // that the next request follows it. False ends the run.
    bool Chain_Read(bool full, ReadChain& chain);
    bool Chain_Identify(ReadChain& chain);
    // The command byte and the fields of the write Set sends in this view.
    int Write_Command() const;
    MI_Field_Set Written_Fields() const;
    // The write gate: a confirmed layout, and every field the write carries
    // acceptable; otherwise the fields are marked and named, nothing is sent.
    bool Write_Allowed(const MI_Entries& entries);
    void Show_Connection(bool connected);
    void Update_Set_Button();
    void Calibrate_If_Used();
    bool Write_Setup(const MI_Image& image);
    // The reply to the request in tx_: simulated, or from the device.
    void Exchange(int data_bytes);

    SharedState& state_;
    SpiLink& link_;
    MI_Records& records_;
    MiView& view_if_;
    MI_Masks masks_;
    MI_View view_ = MI_View::User;
    int write_wait_ms_ = 100;
    // The layout of the last read taken; nothing before the first one.
    std::optional<Reply_Identity> confirmed_;
    // The last read was taken: writes are built only then.
    bool layout_confirmed_ = false;
    Read_Outcome last_outcome_ = Read_Outcome::No_Answer;
    Write_Refusal refusal_ = Write_Refusal::None;
    // Values of the loaded setup file that the controls could not show; a
    // save of what the window shows keeps them for the fields not changed.
    MI_Entries kept_entries_;
    MI_Field_Set kept_fields_;
    // The image as the last read taken showed it: what the device holds,
    // before Factory adopted the defaults into the held image.
    MI_Image device_image_;
    std::vector<int> tx_ = std::vector<int>(MI_Buffer_Last + 1, 0);
    std::vector<int> rx_ = std::vector<int>(MI_Buffer_Last + 1, 0);
};
