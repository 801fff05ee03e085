#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "speed_control/sc_view.h"

class ScController;
struct ConnectedDevice;

// A Speed Control view without widgets, for front ends that have no window
// (the command-line program): it keeps the entries as the window's controls
// would, runs a field's check whenever its entry is written, as a control's
// change does, answers the questions a window would ask and keeps what it
// is told.
class ScPlainView : public ScView {
  public:
    explicit ScPlainView(const ConnectedDevice& device) : device_(device) {}
    // The controller whose change tracking the checks report to.
    void Attach(ScController& controller) { controller_ = &controller; }

    SC_Entries Read_Entries() const override { return entries_; }
    void Show_Entries(const SC_Entries& entries, int groups) override;
    void Check_All(int groups) override;
    void Show_Mark(SC_Field, SC_Mark) override {}
    void Clear_Marks(const SC_Field_Set&) override {}
    void Show_Set_Button(const SC_Set_Button& button) override { Set_Button = button; }
    void Show_Block_Menus(bool) override {}
    void Show_Layout(const SC_Shown_Layout& layout) override { Layout = layout; }
    void Show_Fault(int code, const QString& short_text, const QString& text) override;
    void Show_Diagnostics(const QString& text) override { Diagnostics = text; }
    void Show_Comm_Status(SC_Comm_Status status) override { Status = status; }
    void Show_View(int) override {}
    void Show_Busy(bool) override {}
    bool Cancel_Loading() override;
    void Apply_Setup_Step(const SC_Setup_Step& step) override;
    void Message(const QString& text, const QString&) override { Messages << text; }
    void Show_Not_Loaded(const QString& text) override { Notes << text; }
    void Direction_Notice() override {}
    void Defaults_Notice() override {}
    bool Closing() const override { return false; }

    // Whether a field of the active layout holds a valid entry, by its check.
    bool Valid(SC_Field field) const;

    SC_Set_Button Set_Button;
    SC_Shown_Layout Layout;
    std::optional<int> Fault_Code;
    QString Fault_Short;
    QString Fault_Text;
    QString Diagnostics;
    std::optional<SC_Comm_Status> Status;
    QStringList Messages;
    QStringList Notes;  // values of a setup file that could not be shown
    // The answer to "Cancel Loading Setup Data?" for a setup file of
    // another drive type: true cancels the load (and sets
    // Drive_Type_Refused), false loads everything but the step setting.
    bool Cancel_Other_Drive_Type = true;
    bool Drive_Type_Refused = false;

  private:
    bool V3() const;
    void Check(SC_Field field);

    const ConnectedDevice& device_;
    ScController* controller_ = nullptr;
    SC_Entries entries_;
};

// The entry of a fixed list that a loaded text stands for: the same text, or
// else the same number ("016" for "16"); -1 when there is none.
int SC_Loaded_List_Index(const QStringList& list, const QString& text);
