#pragma once

#include <QStringList>
#include <optional>

#include "motor_interface/mi_view.h"

class MiController;
struct ConnectedDevice;

// A Motor Interface view without widgets, for front ends that have no window
// (the command-line program): it keeps the entries as the window's controls
// would, runs a field's change check whenever its entry is written, as a
// control's change does, and keeps what it is told.
class MiPlainView : public MiView {
  public:
    explicit MiPlainView(const ConnectedDevice& device) : device_(device) {}
    // The controller whose change tracking the checks report to.
    void Attach(MiController& controller) { controller_ = &controller; }

    MI_Entries Read_Entries() const override { return entries_; }
    void Show_Entries(const MI_Entries& entries, const MI_Field_Set& fields) override;
    void Show_MSEL_List(const MI_MSEL_Items&) override {}
    void Show_Mark(MI_Field, Field_Mark) override {}
    void Show_Set_Button(const MI_Set_Button&) override {}
    void Show_View_Menus(const MI_View_Menus&) override {}
    void Show_View(MI_View) override {}
    void Show_Image(const MI_Shown& shown) override { Shown = shown; }
    void Show_Delay_Counts(const QString&) override {}
    void Show_Connection(bool connected) override { Connected = connected; }
    void Show_Busy(bool) override {}
    void Message(const QString& text, const QString&) override { Messages << text; }
    void Show_Not_Loaded(const QString& text) override { Notes << text; }
    void Defaults_Notice() override {}
    bool Closing() const override { return false; }

    // Whether a field holds a valid entry, by its change check.
    bool Valid(MI_Field field) const;

    MI_Shown Shown;
    std::optional<bool> Connected;  // the last connection state shown
    QStringList Messages;
    QStringList Notes;  // values of a setup file that could not be shown

  private:
    void Check(MI_Field field);

    const ConnectedDevice& device_;
    MiController* controller_ = nullptr;
    MI_Entries entries_;
};
