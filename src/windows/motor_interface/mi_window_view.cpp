// What the controller shows and reads: entries, marks, the image's layout,
// the connection status.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include "core/shared_state.h"
#include "core/text_value.h"
#include "motor_interface/mi_settings.h"
#include "windows/common/connection_status.h"
#include "windows/common/control_kit.h"
#include "windows/common/field_marks.h"
#include "windows/common/fit_controls.h"
#include "windows/common/fit_text.h"
#include "windows/common/fore_colour.h"
#include "windows/common/twips_layout.h"
#include "windows/motor_interface/frm_motor_interface.h"
#include "windows/motor_interface/mi_field_entry.h"
#include "windows/motor_interface/mi_geometry.h"

namespace {

// HLFFUL maps to the half/full pair; every other option field maps to the direction pair.
std::array<QRadioButton*, 2> Options_Of(const MiControls& c, MI_Field field) {
    return field == MI_Field::HLFFUL ? c.optHalfFull : c.optCW_CCW;
}

}  // namespace

MI_Entries frmMotorInterface::Read_Entries() const {
    MI_Entries entries;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        switch (MI_Setting_Of(field).Kind) {
            case MI_Kind::Option:
                // Index 0 only when the first button is checked, so a pair with neither button
                // checked reads as 1.
                entries.Index[i] = Options_Of(c_, field)[0]->isChecked() ? 0 : 1;
                break;
            case MI_Kind::Index:
                // Qt's currentIndex is -1 when the list has no selection, and that value is passed
                // on unchanged.
                entries.Index[i] = c_.cboCLKTYP->currentIndex();
                break;
            case MI_Kind::List:
                // The MSEL list is read by its text, not its index, because Show_MSEL_List can
                // rebuild the items.
                entries.Text[i] = c_.cboMSEL->currentText();
                break;
            default:
                // Every remaining kind is read from the field's bound text box.
                entries.Text[i] = c_.Bound.At(static_cast<int>(i)).Text->text();
                break;
        }
    }
    return entries;
}

// Writes the entries into the fields' controls with their signals held, then
// runs each field's change check once, as typing would.
void frmMotorInterface::Show_Entries(const MI_Entries& entries, const MI_Field_Set& fields) {
    // All writes come first and all checks second, because each check reads every entry again
    // through Read_Entries and must see the complete new set.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (!fields.test(i)) {
            continue;
        }
        const auto field = static_cast<MI_Field>(i);
        switch (MI_Setting_Of(field).Kind) {
            case MI_Kind::Option: {
                const auto options = Options_Of(c_, field);
                // A zero index checks the first button and any other value checks the second; Qt's
                // exclusivity unchecks the sibling.
                const QSignalBlocker hold(options[entries.Index[i] == 0 ? 0 : 1]);
                options[entries.Index[i] == 0 ? 0 : 1]->setChecked(true);
                break;
            }
            case MI_Kind::Index: {
                const QSignalBlocker hold(c_.cboCLKTYP);
                c_.cboCLKTYP->setCurrentIndex(entries.Index[i]);
                break;
            }
            case MI_Kind::List: {
                // The item of that value; a value the list does not hold
                // leaves the selection as it is.
                const QSignalBlocker hold(c_.cboMSEL);
                // The comparison is numeric, so an item whose text formats the same number
                // differently still matches.
                const double value = Text_Value(entries.Text[i]);
                for (int k = 0; k < c_.cboMSEL->count(); ++k) {
                    if (Text_Value(c_.cboMSEL->itemText(k)) == value) {
                        c_.cboMSEL->setCurrentIndex(k);
                        break;
                    }
                }
                break;
            }
            default: {
                QLineEdit* box = c_.Bound.At(static_cast<int>(i)).Text;
                const QSignalBlocker hold(box);
                box->setText(entries.Text[i]);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (fields.test(i)) {
            fields_->Check(static_cast<MI_Field>(i));
        }
    }
}

void frmMotorInterface::Show_MSEL_List(const MI_MSEL_Items& items) {
    const QSignalBlocker hold(c_.cboMSEL);
    c_.cboMSEL->clear();
    c_.cboMSEL->addItems(items.Items);
    // Letting every item show means the open list needs no scrolling.
    c_.cboMSEL->setMaxVisibleItems(static_cast<int>(items.Items.size()));
    c_.cboMSEL->setCurrentIndex(items.Selected);
    Set_Client_Height(design_height_);  // the list may hold a wider item now
}

void frmMotorInterface::Show_Mark(MI_Field field, Field_Mark mark) {
    ::Show_Mark(c_.Marked(field), mark);
}

void frmMotorInterface::Show_Set_Button(const MI_Set_Button& button) {
    QPushButton* set = c_.cmdMotorInterface[1];
    set->setEnabled(button.Enabled);
    Set_Bold(set, button.Bold);
    // Why Set is disabled: the invalid fields the write carries, by name.
    QStringList names;
    // Collects the names of the blocking fields; two such fields give "Not valid: " followed by
    // both names joined with ", ", and none clears the tooltip.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (button.Blocking.test(i)) {
            names << QString::fromLatin1(MI_Setting_Of(static_cast<MI_Field>(i)).Name);
        }
    }
    set->setToolTip(names.isEmpty()
                        ? QString()
                        : QStringLiteral("Not valid: ") + names.join(QStringLiteral(", ")));
}

void frmMotorInterface::Show_View_Menus(const MI_View_Menus& menus) {
    // This only ever makes menu items visible; when Menu is false, nothing changes.
    if (!menus.Menu) {
        return;
    }
    c_.mnuView->menuAction()->setVisible(true);
    if (menus.Motor) {
        c_.mView[2]->setVisible(true);
    }
    if (menus.Defaults) {
        c_.mView[1]->setVisible(true);
    }
}

void frmMotorInterface::Show_View(MI_View view) {
    const MI_View views[] = {MI_View::User, MI_View::Defaults, MI_View::Motor};
    for (int i = 0; i < 3; ++i) {
        // The array order matches mView's indices (User, Default, Motor), so exactly the item
        // matching the view is checked.
        c_.mView[i]->setChecked(views[i] == view);
    }
}

void frmMotorInterface::Show_Image(const MI_Shown& shown) {
    const MI_Frames& f = shown.Frames;
    c_.fraMotorInterface->setTitle(shown.Captions.Frame);
    c_.cmdMotorInterface[0]->setText(shown.Captions.Defaults_Button);

    c_.fraPWM->setVisible(f.PWM);
    c_.fraMotorInterface->setVisible(f.Settings);
    c_.fraUserID->setVisible(f.User_ID);
    c_.fraCLKTYP->setVisible(f.Clock_Type);
    c_.fraFault->setVisible(f.Fault);
    c_.lblMotor_Interface[4]->setVisible(f.Direction);
    c_.optCW_CCW[0]->setVisible(f.Direction);
    c_.optCW_CCW[1]->setVisible(f.Direction);

    // The parts inside the settings frame are only adjusted while that frame shows.
    if (f.Settings) {
        c_.lblMotor_Interface[0]->setVisible(f.MSEL);
        c_.cboMSEL->setVisible(f.MSEL);
        // The MSEL list and the step-mode options take turns: one is shown whenever the other is
        // hidden.
        c_.optHalfFull[0]->setVisible(!f.MSEL);
        c_.optHalfFull[1]->setVisible(!f.MSEL);
        if (f.MSEL) {
            twips::Set_Top(c_.lblMotor_Interface[0], f.MSEL_Label_Top);
            twips::Set_Top(c_.cboMSEL, f.MSEL_Top);
        }
        // A box the rows place shows, with its caption, spinner and unit,
        // where the drive's parameter block carries its field.
        for (std::size_t i = 0; i < MI_Field_Count; ++i) {
            if (MI_Setting_Of(static_cast<MI_Field>(i)).Spot.Pane == MI_Pane::Settings) {
                c_.Bound.At(static_cast<int>(i)).Set_Visible(f.Shown.test(i));
            }
        }
    }

    // Without a fault code, the fault box keeps its previous text, tooltip and colour.
    if (shown.Fault_Code) {
        c_.txtFault->setText(shown.Fault_Short);
        c_.txtFault->setToolTip(shown.Fault_Text);
        Set_Fore_Colour(c_.txtFault, MI_Fault_Colour(*shown.Fault_Code));
        Fit_Text(c_.txtFault);
    }
    // The height is set before the bottom row is placed at tops that fit inside it.
    Set_Client_Height(f.Height);
    Place_Bottom_Row(f.Buttons_Top, f.Status_Top);
}

void frmMotorInterface::Show_Delay_Counts(const QString& text) {
    c_.Label1->setText(text);
    c_.Label1->show();
    Set_Client_Height(design_height_);
}

void frmMotorInterface::Show_Connection(bool connected) {
    if (connected) {
        Show_Connection_Label(c_.lblCommunications, true,
                              Connected_Port_Text(state_.Port_Index, QStringLiteral("Comm")));
        return;
    }
    Show_Connection_Label(c_.lblCommunications, false, QStringLiteral("Disconnected"));
    // A failed reconnect during closing only updates the label, with no dialog.
    if (!Closing()) {
        dialogs_.Message(QStringLiteral("Could not reconnect to Motor Interface.\r\n"
                                        "Make sure that the Cable is Connected."),
                         QStringLiteral("Communications"));
    }
}

void frmMotorInterface::Show_Busy(bool busy) {
    if (busy) {
        // Qt stacks override cursors, so each busy call must be matched by one not-busy call to
        // restore the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
