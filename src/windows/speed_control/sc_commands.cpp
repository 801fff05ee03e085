// Start-up, the buttons, Recall!, Upgrade!, the View menu, delay tuning,
// Timer1, and the change marks.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/shared_state.h"
#include "settings/last_opened.h"
#include "speed_control/sc_codec.h"
#include "speed_control/sc_settings.h"
#include "speed_control/sc_setup_file.h"
#include "spi/spi_link.h"
#include "windows/common/editor_window_place.h"
#include "windows/common/field_marks.h"
#include "windows/common/fit_controls.h"
#include "windows/common/setup_file_menu.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"

// Runs under a handler scope. It places the window from its settings, loads defaults, sets the
// debug labels and menus, and then opens the device reads.
void frmSpeedControl::Form_Load() {
    HandlerGuard::Scope scope(handlers_);
    Set_Placed(false);
    controller_.Start();
    state_.Editor_INI_File = Editor_INI_Path(state_.Start_Dir, 2);
    Load_Editor_Settings();
    fields_->Set_Analog_Units_To_Counts();
    Set_Placed(true);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending events run here, and the window may have been closed by them; the early return
    // restores the wait cursor first so the override-cursor stack stays balanced.
    QApplication::processEvents();
    if (Closing()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // With Ten_uSec_Count 12 and Six_uSec_Count 7, this gives "12 , 7".
    const QString counts = QString::number(state_.Ten_uSec_Count) + QStringLiteral(" , ") +
                           QString::number(state_.Six_uSec_Count);
    // These counts show while the defaults load; the branch below then moves them to lblAD_RawCts
    // and captions lblLabels.
    if (state_.Show_Delay_Counts) {
        c_.lblLabels->setText(counts);
        c_.lblLabels->show();
    }
    SC_Load_Defaults(true);
    QApplication::processEvents();

    // AD debug takes priority over delay counts. Only when both are off, and the device is version
    // 3, are the View and Upgrade menus shown, with the PWM view item following Show_PWM_View.
    if (state_.Show_AD_Debug) {
        c_.lblLabels->setText(QStringLiteral("AD, VelPtr, velocity"));
        c_.lblLabels->show();
        c_.lblAD_RawCts->show();
    } else if (state_.Show_Delay_Counts) {
        c_.lblLabels->setText(QStringLiteral("Ten uSec , Six uSec"));
        c_.lblAD_RawCts->setText(counts);
        c_.lblLabels->show();
        c_.lblAD_RawCts->show();
    } else {
        c_.lblLabels->hide();
        c_.lblAD_RawCts->hide();
        if (V3()) {
            c_.mnuViews->menuAction()->setVisible(true);
            c_.mnuUpgrade->setVisible(true);
            c_.mView[4]->setVisible(state_.Show_PWM_View);
        }
    }
    // The delay-tuning entries come with the delay-count switch.
    for (QAction* item : {c_.mnuPlusMS, c_.mnuMinusMS, c_.mnuTime}) {
        item->setVisible(state_.Show_Delay_Counts);
    }

    // Reads start only once the labels and menus are set; Set begins unbolded.
    controller_.Open_Reads();
    Set_Bold(c_.cmdSpeedControl[1], false);
    QApplication::restoreOverrideCursor();
    c_.mnuTime->setText(QString::number(controller_.Delay_Adjust()));
}

// SpeedControl.Ini: the window position (centred on the screen when the
// file has none) and the recent setup files of the File menu.
void frmSpeedControl::Load_Editor_Settings() {
    Place_Editor_Window(*this, state_, 2);
    file_menu_->Display_Last_Opened();
}

// Any index other than 0, 1 or 2 is ignored.
void frmSpeedControl::cmdSpeedControl_Click(int index) {
    switch (index) {
        case 0:
            SC_Load_Defaults(false);
            break;
        case 1:
            Set_Click();
            break;
        case 2:
            close();
            break;
        default:
            break;
    }
}

void frmSpeedControl::Set_Click() {
    // Accept only ends the initialisation's sweep; it is taken even while a
    // sample is being read.
    QPushButton* set = c_.cmdSpeedControl[1];
    // Timer1_Timer takes the same path when the sweep times out, so the caption is reset either
    // way.
    if (set->text() == QLatin1String("Accept")) {
        analog_init_.Accept();
        set->setText(QStringLiteral("&Set"));
        return;
    }
    // While an initialisation runs the analog boxes show live readings:
    // nothing is written until it has put its result there.
    if (Link_Busy() || analog_init_.Running()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    controller_.Set();
}

void frmSpeedControl::mnuRecall_Click() {
    // While the link is busy, the click does nothing.
    if (Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    controller_.Recall();
}

void frmSpeedControl::mnuUpgrade_Click() {
    if (Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    // A failed upgrade request, or a window closing during it, ends the click without the
    // question.
    if (!controller_.Upgrade() || Closing()) {
        return;
    }
    // The device now waits in its boot loader for new firmware.
    if (dialogs_.Question(QStringLiteral("The Speed Control now waits in its boot loader for new "
                                         "firmware.\r\nOpen the upgrade wizard?"),
                          QStringLiteral("Upgrade"))) {
        // The flag is set before close() so that the close handling can see it.
        hand_over_ = true;
        close();
        // "Save Changes?" answered Cancel keeps the editor: no hand-over.
        hand_over_ = !isVisible();
    }
}

void frmSpeedControl::mView_Click(int index) {
    // Only views 1 to 5 exist; other indexes are ignored.
    if (index < 1 || index > 5) {
        return;
    }
    // A view that needs no device read still switches while the link is busy; one that needs a
    // read is refused.
    if (controller_.View_Needs_Read(index) && Link_Busy()) {
        SC_Show_View(controller_.View());  // the menu keeps the current view checked
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    controller_.Select_View(index);
}

void frmSpeedControl::mnuPlusMS_Click() {
    // With an adjustment of 3 and Ten_uSec_Count 12, the caption reads "3  12". The recall that
    // follows is skipped if the link is busy.
    controller_.Delay_Longer();
    c_.mnuTime->setText(QString::number(controller_.Delay_Adjust()) + QStringLiteral("  ") +
                        QString::number(state_.Ten_uSec_Count));
    mnuRecall_Click();
}

void frmSpeedControl::mnuMinusMS_Click() {
    controller_.Delay_Shorter();
    c_.mnuTime->setText(QString::number(controller_.Delay_Adjust()) + QStringLiteral("  ") +
                        QString::number(state_.Ten_uSec_Count));
    mnuRecall_Click();
}

void frmSpeedControl::Timer1_Timer() {
    // Stopping first makes the timer fire only once.
    c_.Timer1->stop();
    c_.cmdSpeedControl[1]->setText(QStringLiteral("&Set"));
    analog_init_.Accept();
}

void frmSpeedControl::mAbout_Click() {
    dialogs_.About();
}

void frmSpeedControl::SC_Load_Defaults(bool reset_image) {
    controller_.Load_Defaults(reset_image);
}

// With no entries given, the current values are read from the controls.
void frmSpeedControl::SC_Track_Field(SC_Field field, bool valid, const SC_Entries* entries) {
    if (entries != nullptr) {
        controller_.Track_Field(field, valid, *entries);
    } else {
        controller_.Track_Field(field, valid, Read_Entries());
    }
}

void frmSpeedControl::Check_All(int groups) {
    fields_->Check_All(groups);
}

// Marks the field's control in the layout now in use, chosen by V3().
void frmSpeedControl::Show_Mark(SC_Field field, SC_Mark mark) {
    ::Show_Mark(c_.Field(field, V3()).Widget(), mark);
}

// Every field's controls in both layouts turn black.
void frmSpeedControl::Clear_Marks(const SC_Field_Set& fields) {
    // Walks every field index and blackens only the fields present in the set.
    for (int i = 0; i < SC_Field_Count; ++i) {
        const auto field = static_cast<SC_Field>(i);
        if (SC_Has(fields, field)) {
            for (bool v3 : {false, true}) {
                ::Show_Mark(c_.Field(field, v3).Widget(), Field_Mark::Black);
            }
        }
    }
}

void frmSpeedControl::Show_Set_Button(const SC_Set_Button& button) {
    QPushButton* set = c_.cmdSpeedControl[1];
    set->setEnabled(button.Enabled);
    Set_Bold(set, button.Bold);

    // Why Set is disabled, and where: the invalid fields by name in its
    // tooltip, the views that hold them in bold in the View menu.
    QStringList names;
    // The indexes match mView 1..5; entry 0 stays null and is never read.
    QGroupBox* views[] = {nullptr,  c_.fraAnalog, c_.fraMotion,
                          c_.fraIO, c_.fraPWM,    c_.fraAntiStall};
    bool view_has[6] = {};
    for (const SC_Setting& setting : SC_All_Settings()) {
        if (!SC_Has(button.Blocking, setting.Field)) {
            continue;
        }
        names << QString::fromLatin1(setting.Name);
        const QWidget* control = c_.Field(setting.Field, V3()).Widget();
        for (int i = 1; i <= 5; ++i) {
            // isAncestorOf also matches controls nested deeper inside a view frame. For example, a
            // blocking field inside fraMotion sets view_has[2], which makes View item 2 bold.
            view_has[i] = view_has[i] || (control != nullptr && views[i]->isAncestorOf(control));
        }
    }
    // With no blocking fields the tooltip is cleared; otherwise it lists the setting names
    // separated by ", ", for example "Not valid: A, B" for settings named A and B.
    set->setToolTip(names.isEmpty()
                        ? QString()
                        : QStringLiteral("Not valid: ") + names.join(QStringLiteral(", ")));
    for (int i = 1; i <= 5; ++i) {
        QFont view_font = c_.mView[i]->font();
        view_font.setBold(view_has[i]);
        c_.mView[i]->setFont(view_font);
    }
}

void frmSpeedControl::Show_Busy(bool busy) {
    // Each true call pushes a wait cursor and each false call pops one, so calls must come in
    // pairs.
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

bool frmSpeedControl::Cancel_Loading() {
    // Returns true only when the user answers Yes.
    return file_menu_->Ask(SC_Drive_Prompt_Text, SC_Drive_Prompt_Title,
                           QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Critical) == QMessageBox::Yes;
}
