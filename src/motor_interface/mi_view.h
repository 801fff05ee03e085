#pragma once

#include <QString>
#include <optional>

#include "core/field_mark.h"
#include "motor_interface/mi_display.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_layout.h"
#include "motor_interface/mi_rules.h"

// What the Motor Interface controller asks of its window: the window shows
// and reads controls, the controller decides. Tests give the controller a
// fake.

// What a read shows besides the entries.
struct MI_Shown {
    MI_Captions Captions;
    MI_Frames Frames;
    std::optional<int> Fault_Code;  // with its texts when the fault shows
    QString Fault_Short;
    QString Fault_Text;
};

class MiView {
  public:
    virtual ~MiView() = default;

    // The controls' contents, and writing entries into the named fields'
    // controls (each write runs the control's change check, as typing does).
    virtual MI_Entries Read_Entries() const = 0;
    virtual void Show_Entries(const MI_Entries& entries, const MI_Field_Set& fields) = 0;
    // The microstep list's entries and selection.
    virtual void Show_MSEL_List(const MI_MSEL_Items& items) = 0;

    virtual void Show_Mark(MI_Field field, Field_Mark mark) = 0;
    virtual void Show_Set_Button(const MI_Set_Button& button) = 0;

    virtual void Show_View_Menus(const MI_View_Menus& menus) = 0;
    virtual void Show_View(MI_View view) = 0;
    virtual void Show_Image(const MI_Shown& shown) = 0;
    virtual void Show_Delay_Counts(const QString& text) = 0;
    // "Connected - ..." in black, or "Disconnected" in red with the message
    // that the device could not be reached.
    virtual void Show_Connection(bool connected) = 0;
    virtual void Show_Busy(bool busy) = 0;

    // A message box with an OK button; the one-time "New Defaults" notice.
    virtual void Message(const QString& text, const QString& title) = 0;
    // Values of a setup file the controls could not show (a note, not a
    // refusal: the file still loaded).
    virtual void Show_Not_Loaded(const QString& text) {
        Message(text, QStringLiteral("Load Setup"));
    }
    virtual void Defaults_Notice() = 0;
    // The window was closed meanwhile (a handler that waited ends early).
    virtual bool Closing() const = 0;
};
