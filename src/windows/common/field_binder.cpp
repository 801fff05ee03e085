/*
 * Builds the editors' setting controls and wires them up. FieldBinder holds one FieldControls per
 * field id in a vector sized at construction. Bind builds a field's caption, value control,
 * optional spinner and unit into that field's slot through the kit builders. Bind_In_Order sorts
 * the rows so that controls are created column by column, then line by line. Keep stores controls
 * the window built itself. Connect wires only what the slots hold when it is called, so it comes
 * after binding and keeping.
 */
#include "windows/common/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"

// Picks the value control in a fixed order: Text, then Combo, then Check, then the first option
// button. A slot that holds none of these gives nullptr.
QWidget* FieldControls::Widget() const {
    if (Text != nullptr) {
        return Text;
    }
    if (Combo != nullptr) {
        return Combo;
    }
    if (Check != nullptr) {
        return Check;
    }
    return Options.empty() ? nullptr : Options.front();
}

void FieldControls::Set_Visible(bool shown) const {
    // Each pointer is cast to QWidget* so the braced list has a single element type. The option
    // buttons live in a vector and are handled by the loop below.
    for (QWidget* part : {static_cast<QWidget*>(Text), static_cast<QWidget*>(Combo),
                          static_cast<QWidget*>(Check), static_cast<QWidget*>(Spinner),
                          static_cast<QWidget*>(Caption), static_cast<QWidget*>(Unit)}) {
        if (part != nullptr) {
            part->setVisible(shown);
        }
    }
    for (QRadioButton* option : Options) {
        option->setVisible(shown);
    }
}

namespace {

// The caption's name a field gets when its row names none: "lbl" and the
// control's name without its three-letter prefix.
QString Caption_Name_For(const QString& control_name) {
    // For "txtSpeed" this gives "lblSpeed"; a name shorter than three characters gives just "lbl".
    return QStringLiteral("lbl") + control_name.mid(3);
}

}  // namespace

FieldBinder::FieldBinder(std::size_t field_count) : fields_(field_count) {}

const FieldControls& FieldBinder::Bind(QWidget* frame, const BoundField& field) {
    // at() throws std::out_of_range for a field id outside the count given at construction; a
    // negative id becomes a huge index and throws too. Binding a field a second time overwrites
    // only the parts this call builds; the other parts stay from before.
    FieldControls& controls = fields_.at(static_cast<std::size_t>(field.Field));
    const FieldColumn& column = field.Column;
    // Captions and units stand a little lower than the boxes, so that their
    // text lines up with the box's.
    const int label_top = field.Top + 45;
    const QString caption_name =
        field.Caption_Name.isEmpty() ? Caption_Name_For(field.Name) : field.Caption_Name;
    // A check box carries its caption as its own text, so it gets no separate label.
    if (!field.Caption.isEmpty() && field.Control != FieldControl::Check) {
        controls.Caption = kit::Label(frame, caption_name, field.Caption, column.Caption_Left,
                                      label_top, column.Caption_Width);
    }
    switch (field.Control) {
        case FieldControl::Text:
            controls.Text =
                kit::Text(frame, field.Name, column.Box_Left, field.Top, column.Box_Width);
            break;
        case FieldControl::List:
        case FieldControl::Typed_List:
            controls.Combo =
                kit::Combo(frame, field.Name, column.Box_Left, field.Top, column.Box_Width,
                           field.Items, field.Control == FieldControl::Typed_List);
            break;
        case FieldControl::Check:
            controls.Check = kit::Check(frame, field.Name, field.Caption, column.Box_Left,
                                        field.Top, column.Box_Width);
            break;
    }
    // A spinner needs a text box to attach to, so a list or check box row gets none even when
    // Spin_High is set. Its name swaps the control's three-letter prefix for "udc".
    if (field.Spin_High != 0 && controls.Text != nullptr) {
        controls.Spinner = kit::Spinner(frame, QStringLiteral("udc") + field.Name.mid(3),
                                        controls.Text, field.Spin_Low, field.Spin_High);
    }
    if (!field.Unit.isEmpty()) {
        // With no unit name, the unit follows the caption's name: a caption named "lblSpeed" gives
        // "lblSpeed_Unit". This holds whether or not a caption was built.
        const QString unit_name =
            field.Unit_Name.isEmpty() ? caption_name + QStringLiteral("_Unit") : field.Unit_Name;
        controls.Unit = field.Unit_Clickable
                            ? kit::Unit_Label(frame, unit_name, field.Unit, column.Unit_Left,
                                              label_top, column.Unit_Width)
                            : kit::Label(frame, unit_name, field.Unit, column.Unit_Left, label_top,
                                         column.Unit_Width);
    }
    // The tooltip goes only on the value control that Widget() picks, not on the caption or the
    // unit.
    if (!field.Tooltip.isEmpty() && controls.Widget() != nullptr) {
        controls.Widget()->setToolTip(field.Tooltip);
    }
    return controls;
}

void FieldBinder::Bind_In_Order(QWidget* frame, std::vector<BoundField> fields) {
    // stable_sort keeps the given order of rows that share both a column and a top. For example,
    // rows at (Caption_Left, Top) of (2000, 100), (0, 500) and (0, 100) are bound as (0, 100), (0,
    // 500), (2000, 100).
    std::stable_sort(fields.begin(), fields.end(), [](const BoundField& a, const BoundField& b) {
        return a.Column.Caption_Left != b.Column.Caption_Left
                   ? a.Column.Caption_Left < b.Column.Caption_Left
                   : a.Top < b.Top;
    });
    for (const BoundField& field : fields) {
        Bind(frame, field);
    }
}

// Replaces the whole slot, including any parts Bind built there before.
void FieldBinder::Keep(int field, FieldControls controls) {
    fields_.at(static_cast<std::size_t>(field)) = std::move(controls);
}

const FieldControls& FieldBinder::At(int field) const {
    return fields_.at(static_cast<std::size_t>(field));
}

void FieldBinder::Connect(QObject* context, ListSignal lists,
                          const std::function<void(int field)>& changed,
                          const std::function<void(int field)>& entered) const {
    // Each call adds new connections, so calling this twice reports each change twice.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldControls& controls = fields_[i];
        const int field = static_cast<int>(i);
        // report holds its own copies of changed and field, so each connection keeps working after
        // this call returns and keeps its own field id.
        const auto report = [changed, field] { changed(field); };
        if (TextBox* box = controls.Text) {
            QObject::connect(box, &QLineEdit::textChanged, context, report);
            QObject::connect(box, &TextBox::Enter_Pressed, context,
                             [entered, field] { entered(field); });
        } else if (QComboBox* combo = controls.Combo) {
            // An editable list, or any list when only user choices count, reports on activated,
            // which fires only when the user picks an item. Otherwise currentIndexChanged also
            // reports the changes the window makes.
            if (combo->isEditable() || lists == ListSignal::User_Choice) {
                QObject::connect(combo, &QComboBox::activated, context, report);
            } else {
                QObject::connect(combo, &QComboBox::currentIndexChanged, context, report);
            }
        } else if (QCheckBox* check = controls.Check) {
            QObject::connect(check, &QCheckBox::toggled, context, report);
        }
        // Options are wired even when the slot also holds another control. A button reports only
        // when it turns on, so moving from one option to another reports once.
        for (QRadioButton* option : controls.Options) {
            QObject::connect(option, &QRadioButton::toggled, context, [report](bool on) {
                if (on) {
                    report();
                }
            });
        }
    }
}
