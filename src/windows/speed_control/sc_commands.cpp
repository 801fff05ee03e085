// Start-up, the buttons, Recall!, Upgrade!, the View menu, delay tuning,
// Timer1, and the change marks.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/shared_state.h"
#include "core/twips.h"
#include "settings/app_settings.h"
#include "settings/last_opened.h"
#include "speed_control/sc_codec.h"
#include "spi/spi_link.h"
#include "windows/common/field_marks.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_analog_init_runner.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_file_menu.h"

void frmSpeedControl::Form_Load() {
    HandlerGuard::Scope scope(handlers_);
    window_loaded_ = false;
    state_.Connected = false;
    blocks_.PWM_Block = false;
    sc_view_ = 1;
    state_.Size_Buffers(SC_Buffer_Last);
    state_.Editor_INI_File = Editor_INI_Path(state_.Start_Dir, 2);
    Load_Editor_Settings();
    fields_->Set_Analog_Units_To_Counts();
    move(Twips_To_Pixels(state_.Open_Left, logicalDpiX()),
         Twips_To_Pixels(state_.Open_Top, logicalDpiY()));
    window_loaded_ = true;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    if (Closing()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const QString counts = QString::number(state_.Ten_uSec_Count) + QStringLiteral(" , ") +
                           QString::number(state_.Six_uSec_Count);
    if (state_.Show_Delay_Counts) {
        c_.lblLabels->setText(counts);
        c_.lblLabels->show();
    }
    SC_Load_Defaults(true);
    QApplication::processEvents();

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
            sc_view_ = 1;
            c_.mnuViews->menuAction()->setVisible(true);
            c_.mnuUpgrade->setVisible(true);
            c_.mView[4]->setVisible(state_.Show_PWM_View);
        }
    }
    // The delay-tuning entries come with the delay-count switch.
    for (QAction* item : {c_.mnuPlusMS, c_.mnuMinusMS, c_.mnuTime}) {
        item->setVisible(state_.Show_Delay_Counts);
    }

    // The header read tells the firmware generation, which sets the length
    // of the full read.
    if (SC_Read(false, SC_Command::Header_Read - SC_Command::Read) != 0 || Closing() ||
        SC_Read(true, 0) != 0) {
        if (!Closing()) {
            SC_Show_Comm_Status(1);
        }
    } else if (held_.SC_Last_Type_Code >= 1 && held_.SC_Last_Type_Code != held_.SC_Type_Code) {
        SC_Show_Comm_Status(4);
        held_.SC_Last_Type_Code = held_.SC_Type_Code;
    } else {
        SC_Show_Comm_Status(0);
        held_.SC_Last_Type_Code = held_.SC_Type_Code;
    }
    masks_.Changed_Mask = 0;
    QFont bold = c_.cmdSpeedControl[1]->font();
    bold.setBold(false);
    c_.cmdSpeedControl[1]->setFont(bold);
    QApplication::restoreOverrideCursor();
    c_.mnuTime->setText(QString::number(delay_adjust_));
}

// SpeedControl.Ini: the window position (centred on the screen when the
// file has none) and the recent setup files of the File menu.
void frmSpeedControl::Load_Editor_Settings() {
    const double dpi_x = logicalDpiX();
    const double dpi_y = logicalDpiY();
    WindowExtent extent;
    if (screen() != nullptr) {
        extent.Screen_Width_Twips = Pixels_To_Twips(screen()->geometry().width(), dpi_x);
        extent.Screen_Height_Twips = Pixels_To_Twips(screen()->geometry().height(), dpi_y);
    }
    extent.Window_Width_Twips = Pixels_To_Twips(frameGeometry().width(), dpi_x);
    extent.Window_Height_Twips = Pixels_To_Twips(frameGeometry().height(), dpi_y);
    Load_Last_Opened(state_, 2, extent);
    file_menu_->Display_Last_Opened();
}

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
    if (set->text() == QLatin1String("Accept")) {
        Init_Accepted = true;
        set->setText(QStringLiteral("&Set"));
        return;
    }
    // While an initialisation runs the analog boxes show live readings:
    // nothing is written until it has put its result there.
    if (Link_Busy() || analog_init_->Running()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    link_.Calibrate();
    const bool direction_changed = SC_Has(masks_.Changed_Mask, SC_Field::Mtr1_Dir) ||
                                   SC_Has(masks_.Changed_Mask, SC_Field::Mtr2_Dir);
    if (state_.Show_DirChg_Notice && direction_changed) {
        dialogs_.DirChg_Notice();
        if (Closing()) {
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SC_Entries entries = Read_Entries();
    if (state_.Sim_Device.isEmpty()) {
        if (V3() && state_.Show_SC_Defaults_Notice) {
            dialogs_.Defaults_Notice();
        }
        int command = SC_Command::Write;
        const int n = ::SC_Build_Request(state_, held_, blocks_, entries, command);
        link_.SPI_Transfer(command, n);
    }
    const int letter = state_.Rx_Buffer.size() > 1 ? state_.Rx_Buffer[1] : 0;
    if (SC_Type_Code_Of(letter) != 0) {
        SC_Store_Written(state_, held_, blocks_, entries, image_);
        SC_Clear_Changes();
        // The device stores the settings; the windows stay live meanwhile.
        link_.Delay_MSec(write_wait_ms_);
        if (!Closing()) {
            Recall();
        }
    } else if (!Closing()) {
        SC_Show_Comm_Status(1);
    }
    QApplication::restoreOverrideCursor();
}

void frmSpeedControl::Recall() {
    link_.Calibrate();
    SC_Clear_Changes();
    const int status = SC_Read(true, 0);
    SC_Show_Comm_Status(status == 0 ? 0 : 1);
    Update_Set_Button();
}

void frmSpeedControl::mnuRecall_Click() {
    if (Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    Recall();
}

void frmSpeedControl::mnuUpgrade_Click() {
    if (Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    blocks_.PWM_Block = false;
    blocks_.Anti_Stall_Block = false;
    blocks_.Upgrade_Block = true;
    int command = SC_Command::Upgrade_Base;
    const int n = ::SC_Build_Request(state_, held_, blocks_, Read_Entries(), command);
    link_.SPI_Transfer(command, n);
    // The request is sent once: a later Set or Recall of this window must not
    // carry the upgrade bits again (a device that refused the unlock digits is
    // still in normal operation and would otherwise read as lost).
    blocks_.Upgrade_Block = false;
}

void frmSpeedControl::mView_Click(int index) {
    if (index < 1 || index > 5) {
        return;
    }
    const bool block_view = sc_view_ == 4 || sc_view_ == 5;
    const bool reads = (index == 4 && sc_view_ != 4) || (index == 5 && sc_view_ != 5) ||
                       (index <= 3 && block_view);
    if (reads && Link_Busy()) {
        SC_Show_View(sc_view_);  // the menu keeps the current view checked
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    if (index == 4 && sc_view_ != 4) {
        blocks_.Anti_Stall_Block = false;
        blocks_.PWM_Block = true;
        Recall();
    } else if (index == 5 && sc_view_ != 5) {
        blocks_.PWM_Block = false;
        blocks_.Anti_Stall_Block = true;
        Recall();
    } else if (index <= 3 && block_view) {
        blocks_.PWM_Block = false;
        blocks_.Anti_Stall_Block = false;
        Recall();
    }
    if (Closing()) {
        return;
    }
    sc_view_ = index;
    SC_Show_View(index);
}

void frmSpeedControl::mnuPlusMS_Click() {
    ++delay_adjust_;
    state_.Ten_uSec_Count += delay_adjust_ * state_.One_uSec_Count;
    c_.mnuTime->setText(QString::number(delay_adjust_) + QStringLiteral("  ") +
                        QString::number(state_.Ten_uSec_Count));
    mnuRecall_Click();
}

void frmSpeedControl::mnuMinusMS_Click() {
    if (state_.Ten_uSec_Count >= 2 * state_.One_uSec_Count) {
        --delay_adjust_;
        state_.Ten_uSec_Count += delay_adjust_ * state_.One_uSec_Count;
    }
    c_.mnuTime->setText(QString::number(delay_adjust_) + QStringLiteral("  ") +
                        QString::number(state_.Ten_uSec_Count));
    mnuRecall_Click();
}

void frmSpeedControl::Timer1_Timer() {
    c_.Timer1->stop();
    c_.cmdSpeedControl[1]->setText(QStringLiteral("&Set"));
    Init_Accepted = true;
}

void frmSpeedControl::mAbout_Click() {
    dialogs_.About();
}

void frmSpeedControl::SC_Load_Defaults(bool reset_image) {
    if (reset_image) {
        image_ = SC_Default_Image(state_.Firmware_Version);
    }
    SC_Entries entries = Read_Entries();
    SC_Load_Default_Entries(entries);
    Apply_Entries(entries, SC_Group::All);
    fields_->Check_All(SC_Group::All);
    masks_.Invalid_Mask.reset();
    Update_Set_Button();
}

// Every field's controls in both layouts turn black.
void frmSpeedControl::SC_Clear_Changes() {
    const SC_Field_Set fields = ::SC_Clear_Changes(masks_);
    for (int i = 0; i < SC_Field_Count; ++i) {
        const auto field = static_cast<SC_Field>(i);
        if (!SC_Has(fields, field)) {
            continue;
        }
        for (bool v3 : {false, true}) {
            Show_Mark(c_.Field(field, v3).Widget(), Field_Mark::Black);
        }
    }
}

void frmSpeedControl::SC_Track_Field(SC_Field field, bool valid) {
    const SC_Track_Result result =
        ::SC_Track_Field(field, valid, Read_Entries(), image_, held_, V3(), masks_);
    if (!result.Acted) {
        return;
    }
    if (result.Marked) {
        Apply_Mark(*result.Marked, result.Mark);
    }
    Update_Set_Button();
}

void frmSpeedControl::Update_Set_Button() {
    const SC_Set_Button decision = ::Update_Set_Button(masks_);
    QPushButton* set = c_.cmdSpeedControl[1];
    set->setEnabled(decision.Enabled);
    QFont font = set->font();
    font.setBold(decision.Bold);
    set->setFont(font);
}

void frmSpeedControl::Apply_Mark(SC_Field field, SC_Mark mark) {
    Show_Mark(c_.Field(field, V3()).Widget(), mark);
}
