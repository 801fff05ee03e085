#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QRadioButton;
class QWidget;
class TextBox;
class UpDown;

// The controls of one setting in one layout of an editor: the control that
// holds the value (one of Text, Combo, Options, Check), and the parts around
// it (nullptr where the layout has none).
struct FieldControls {
    TextBox* Text = nullptr;
    QComboBox* Combo = nullptr;
    std::vector<QRadioButton*> Options{};
    QCheckBox* Check = nullptr;
    UpDown* Spinner = nullptr;
    QLabel* Caption = nullptr;
    QLabel* Unit = nullptr;  // a ClickLabel where the user switches units

    // An option group's buttons.
    template <std::size_t N>
    static FieldControls Option_Group(const std::array<QRadioButton*, N>& buttons) {
        FieldControls controls;
        controls.Options.assign(buttons.begin(), buttons.end());
        return controls;
    }

    // The control that holds the value and shows the field's mark.
    QWidget* Widget() const;
    // Shows or hides every part.
    void Set_Visible(bool shown) const;
};

// Where the parts of a field stand on a line of a frame, in twips from the
// frame's left edge: the caption, the box (its spinner just right of it) and
// the unit.
struct FieldColumn {
    int Caption_Left = 0;
    int Caption_Width = 0;
    int Box_Left = 0;
    int Box_Width = 0;
    int Unit_Left = 0;
    int Unit_Width = 0;
};

// When a list reports a change: at every change of its choice (also one the
// window makes), or only when the user picks an item. A list the user may
// type into reports when an item is picked either way.
enum class ListSignal : std::uint8_t { Any_Change, User_Choice };

enum class FieldControl : std::uint8_t {
    Text,        // a text box
    List,        // a drop-down list
    Typed_List,  // a drop-down list the user may also type into
    Check,       // a check box; the caption is its own text
};

// One field as the binder builds it.
struct BoundField {
    int Field = 0;  // the editor's field id
    FieldControl Control = FieldControl::Text;
    QString Name;          // the control's name ("txtG7T_VM")
    QString Caption;       // the text before the control; empty: none
    QString Caption_Name;  // empty: "lbl" and the control's name without its prefix
    QString Unit;          // the text after the control; empty: none
    QString Unit_Name;     // empty: the caption's name and "_Unit"
    bool Unit_Clickable = false;
    FieldColumn Column;
    int Top = 0;  // the line's top in the frame, twips
    int Spin_Low = 0;
    int Spin_High = 0;  // 0: no spinner
    QStringList Items;  // a list's items
    QString Tooltip;
};

// Builds the editors' setting controls from their rows and keeps them by
// field id, so that the window reaches a field's control without looking it
// up by name. Every name is set here, once, from the row.
class FieldBinder {
  public:
    explicit FieldBinder(std::size_t field_count);

    // Builds the field's caption, control, spinner and unit in frame.
    const FieldControls& Bind(QWidget* frame, const BoundField& field);
    // Builds the fields column by column (by the caption's left edge), each
    // column line by line: the order Tab follows.
    void Bind_In_Order(QWidget* frame, std::vector<BoundField> fields);
    // Keeps controls the window built itself (option groups, special lists).
    void Keep(int field, FieldControls controls);
    // The field's controls; all nullptr where the layout has none.
    const FieldControls& At(int field) const;

    // Wires every kept control by its kind: changed(field) when a text box's
    // text changes, a list reports (lists), a check box is ticked or cleared
    // or an option is selected; entered(field) when Enter is pressed in a text
    // box. context: the object the connections live with.
    void Connect(QObject* context, ListSignal lists, const std::function<void(int field)>& changed,
                 const std::function<void(int field)>& entered) const;

  private:
    std::vector<FieldControls> fields_;
};
