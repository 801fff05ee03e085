#pragma once

#include <QString>

#include "speed_control/sc_comm_status.h"
#include "speed_control/sc_display.h"
#include "speed_control/sc_entries.h"
#include "speed_control/sc_layout.h"
#include "speed_control/sc_setup_file.h"
#include "speed_control/sc_tracking.h"

// What the Speed Control controller asks of its window: the window shows and
// reads controls, the controller decides. The window implements this; tests
// give the controller a fake.

// What a read shows beside the entries: which layout, for which device.
struct SC_Shown_Layout {
    bool V3 = false;
    SC_Layout_Id Layout = SC_Layout_Id::V3_Full;
    int Letter = 0;  // the type letter of the reply
    SC_Display_Settings Settings;
    float Firmware_Version = 0.0f;
    QString Version_Text;
    QString User_ID;
    bool DCLT_Present = false;
    int Drive_Type = 2;
    int View = 1;  // the version-3 view shown
};

class ScView {
  public:
    virtual ~ScView() = default;

    // The controls' contents, and showing entries in the controls of the
    // named SC_Group groups (each write runs the control's check).
    virtual SC_Entries Read_Entries() const = 0;
    virtual void Show_Entries(const SC_Entries& entries, int groups) = 0;
    // Runs the checks of the active layout's fields in the groups again.
    virtual void Check_All(int groups) = 0;

    virtual void Show_Mark(SC_Field field, SC_Mark mark) = 0;
    // The fields' controls in both layouts turn black.
    virtual void Clear_Marks(const SC_Field_Set& fields) = 0;
    virtual void Show_Set_Button(const SC_Set_Button& button) = 0;

    // After a good header: whether the View and Upgrade menus show.
    virtual void Show_Block_Menus(bool shown) = 0;
    virtual void Show_Layout(const SC_Shown_Layout& layout) = 0;
    virtual void Show_Fault(int code, const QString& short_text, const QString& text) = 0;
    virtual void Show_Diagnostics(const QString& text) = 0;
    virtual void Show_Comm_Status(SC_Comm_Status status) = 0;
    virtual void Show_View(int view) = 0;
    virtual void Show_Busy(bool busy) = 0;

    // Setup files: "Cancel Loading Setup Data?" when the file's drive type
    // differs (true: cancel), one write of a load into the controls, and a
    // message box with an OK button.
    virtual bool Cancel_Loading() = 0;
    virtual void Apply_Setup_Step(const SC_Setup_Step& step) = 0;
    virtual void Message(const QString& text, const QString& title) = 0;
    // Values of a setup file the controls could not show (a note, not a
    // refusal: the file still loaded).
    virtual void Show_Not_Loaded(const QString& text) {
        Message(text, QStringLiteral("Load Setup"));
    }

    // The one-time notices before a Set.
    virtual void Direction_Notice() = 0;
    virtual void Defaults_Notice() = 0;
    // The window was closed meanwhile (a handler that waited ends early).
    virtual bool Closing() const = 0;
};
