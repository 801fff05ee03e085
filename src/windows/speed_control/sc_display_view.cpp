// The read cycle and the display set-up: which frames show, where they sit,
// how tall the window is, and the connection status.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/colours.h"
#include "core/fault.h"
#include "core/shared_state.h"
#include "speed_control/sc_codec.h"
#include "speed_control/sc_display.h"
#include "speed_control/sc_simulate.h"
#include "spi/spi_link.h"
#include "windows/common/connection_status.h"
#include "windows/common/control_kit.h"
#include "windows/common/fore_colour.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_layout.h"

namespace {

int Reply_Letter(const SharedState& state) {
    return state.Rx_Buffer.size() > 1 ? state.Rx_Buffer[1] : 0;
}

// "Analog Speed Control [v] Analog Settings:" with the version and the User ID
// between the brackets.
QString Bracket_Caption(const QString& caption, const QString& version, const QString& user_id) {
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    const qsizetype close = caption.indexOf(QLatin1Char(']'));
    if (open < 0 || close < open) {
        return caption;
    }
    return caption.left(open + 1) + QStringLiteral("v") + version + QStringLiteral(" ") + user_id +
           caption.mid(close);
}

}  // namespace

int frmSpeedControl::SC_Read(bool show, int request) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int command = request + SC_Command::Read;
    const SC_Entries entries = Read_Entries();
    const int n = ::SC_Build_Request(state_, held_, blocks_, entries, command);
    link_.Clear_Rx_Buffer();
    if (!state_.Sim_Device.isEmpty()) {
        SC_Simulate_Reply(state_, held_, blocks_, entries);
    } else {
        link_.SPI_Transfer(command, n);
    }
    int status = 3;
    if (request == SC_Command::Sample_Read - SC_Command::Read) {
        // The sample read carries the sample where other replies carry the
        // version: only the type letter is tested.
        if (SC_Type_Code_Of(Reply_Letter(state_)) != 0) {
            status = 0;
        }
    } else if (SC_Parse_Header(state_, held_, blocks_, image_)) {
        c_.mnuViews->menuAction()->setVisible(false);
        c_.mnuUpgrade->setVisible(false);
        if (!held_.DCLT_Present && V3()) {
            c_.mnuViews->menuAction()->setVisible(true);
            c_.mnuUpgrade->setVisible(true);
            if (state_.Show_PWM_View) {
                c_.mView[4]->setVisible(true);
            }
        }
        if (show) {
            SC_Show_Image();
        }
        status = 0;
    }
    QApplication::restoreOverrideCursor();
    return status;
}

void frmSpeedControl::SC_Show_Image() {
    using namespace sc_layout;
    for (QWidget* frame :
         {static_cast<QWidget*>(c_.fraSpeedControl), static_cast<QWidget*>(c_.fraHlf_Ful),
          static_cast<QWidget*>(c_.fraMSEL), static_cast<QWidget*>(c_.fraDCLT),
          static_cast<QWidget*>(c_.fraSources), static_cast<QWidget*>(c_.fraInputMode),
          static_cast<QWidget*>(c_.fraMotor1_Dir), static_cast<QWidget*>(c_.fraMotor2_Dir),
          static_cast<QWidget*>(c_.fraUserID), static_cast<QWidget*>(c_.fraFault),
          static_cast<QWidget*>(c_.fraDir2)}) {
        frame->hide();
    }
    SC_Show_View(0);
    c_.fraSpeedControl->setTitle(QStringLiteral("Analog Speed Control (v") +
                                 state_.Firmware_Version_Text + QStringLiteral(") Settings:"));
    c_.cmdSpeedControl[0]->setText(QStringLiteral("Defaults"));

    const int letter = Reply_Letter(state_);
    const SC_Display_Settings settings = SC_Display_Settings_For(state_.Firmware_Version, letter);
    if (V3()) {
        Set_Window_Height(Height_Version_3);
    } else if (settings.Has_Sources && settings.Has_Fault) {
        Set_Window_Height(letter == 'U' ? Height_Sources_Fault_U : Height_Sources_Fault_u);
    } else if (settings.Has_Sources) {
        Set_Window_Height(Height_Sources);
    } else {
        Set_Window_Height(Height_Plain);
    }

    const SC_Reply reply = SC_Decode_Reply(state_, held_, blocks_, image_);
    SC_Entries entries = Read_Entries();
    SC_Show_Decoded(image_, reply, held_, state_.SC_Drive_Type, entries);
    bool has_fault = settings.Has_Fault;
    int groups = SC_Group::Old;
    if (V3()) {
        has_fault = true;
        Show_V3_Layout(reply.Layout, settings.Motor_Count);
        switch (reply.Layout) {
            case SC_Layout_Id::V3_PWM:
                groups = SC_Group::PWM | SC_Group::User_ID;
                break;
            case SC_Layout_Id::V3_Anti_Stall:
                groups = SC_Group::Anti_Stall | SC_Group::User_ID;
                break;
            default:
                groups = SC_Group::V3_Full | SC_Group::User_ID;
                break;
        }
    } else {
        Show_Old_Layout(letter, settings);
    }
    Apply_Entries(entries, groups);

    if (has_fault) {
        Decode_Fault(state_, reply.Fault_Code);
        Set_Fore_Colour(c_.txtFault, reply.Fault_Code != 0 ? colour::Dark_Red : colour::Dark_Green);
        c_.txtFault->setText(state_.Fault_Short);
        c_.txtFault->setToolTip(state_.Fault_Text);
        c_.fraFault->show();
    }
    if (state_.Show_AD_Debug && reply.Diagnostics) {
        c_.lblAD_RawCts->setText(SC_Diagnostics_Text(*reply.Diagnostics));
    }
    // The fields just refilled are checked again against the image.
    fields_->Check_All(groups);
    Update_Set_Button();
}

void frmSpeedControl::Show_Old_Layout(int letter, const SC_Display_Settings& settings) {
    using namespace sc_layout;
    c_.fraSpeedControl->show();
    c_.fraSources->setVisible(settings.Has_Sources);
    if (settings.Has_A1_Mode) {
        twips::Move(c_.fraInputMode, settings.Has_Sources ? Column_4 : Column_3, Option_Row_Top);
        if (letter == 'S' || state_.Firmware_Version < 2.0f) {
            c_.optChannel_1_Mode[2]->hide();
            twips::Set_Top(c_.optChannel_1_Mode[0], 270);
            twips::Set_Top(c_.optChannel_1_Mode[1], 570);
        } else {
            c_.optChannel_1_Mode[2]->show();
            twips::Set_Top(c_.optChannel_1_Mode[0], 240);
            twips::Set_Top(c_.optChannel_1_Mode[1], 480);
        }
        c_.fraInputMode->show();
    } else {
        c_.fraInputMode->hide();
    }
    if (settings.Motor_Count > 1) {
        c_.fraMotor1_Dir->setTitle(QStringLiteral("Motor 1 Direction:"));
        c_.optSources[1]->setText(QStringLiteral("A1 && PWM"));
        c_.fraMotor1_Dir->show();
        c_.fraMotor2_Dir->show();
    } else if (settings.Has_Sources) {
        c_.fraMotor1_Dir->setTitle(QStringLiteral("Motor Direction:"));
        c_.optSources[1]->setText(QStringLiteral("PWM"));
        c_.fraMotor1_Dir->show();
        c_.fraMotor2_Dir->hide();
    }
    if (settings.Has_Fault) {
        int top = twips::Top(c_.fraSources);
        if (letter == 'U') {
            top = twips::Top(c_.fraMotor1_Dir) + twips::Height(c_.fraMotor1_Dir) + 30;
        } else if (letter == 'u') {
            top = twips::Top(c_.fraMotor1_Dir);
        }
        twips::Move(c_.fraFault, Fault_Left_Old, top);
        c_.fraFault->show();
    }
    if (held_.DCLT_Present) {
        c_.fraDCLT->show();
    }
    if (state_.SC_Drive_Type == 2) {
        c_.fraMSEL->show();
    } else if (state_.SC_Drive_Type == 3 || state_.SC_Drive_Type == 4) {
        c_.fraHlf_Ful->show();
    }
}

void frmSpeedControl::Show_V3_Layout(SC_Layout_Id layout, int motor_count) {
    SC_Show_View(sc_view_);
    c_.cmdSpeedControl[0]->setText(QStringLiteral("Factory"));
    // The bracketed part is rebuilt from the design caption each time: a
    // User ID may itself hold a "]", which would otherwise be taken for the
    // end of the bracket at the next read.
    for (QGroupBox* frame : {c_.fraAnalog, c_.fraIO, c_.fraMotion, c_.fraPWM, c_.fraAntiStall}) {
        if (!frame->property("design_caption").isValid()) {
            frame->setProperty("design_caption", frame->title());
        }
        frame->setTitle(Bracket_Caption(frame->property("design_caption").toString(),
                                        state_.Firmware_Version_Text, image_.User_ID));
    }
    if (layout == SC_Layout_Id::V3_Full && motor_count == 2) {
        c_.fraDir2->show();
    }
    c_.fraUserID->show();
    const int top = twips::Top(c_.fraAnalog) + twips::Height(c_.fraAnalog) + 45;
    twips::Move(c_.fraFault, sc_layout::Fault_Left_V3, top);
    twips::Set_Top(c_.fraUserID, top);
}

void frmSpeedControl::SC_Show_View(int view) {
    QGroupBox* frames[] = {nullptr,  c_.fraAnalog, c_.fraMotion,
                           c_.fraIO, c_.fraPWM,    c_.fraAntiStall};
    for (int i = 1; i <= 5; ++i) {
        frames[i]->hide();
        c_.mView[i]->setChecked(false);
    }
    if (view >= 1 && view <= 5) {
        twips::Move(frames[view], sc_layout::View_Left, sc_layout::View_Top);
        frames[view]->show();
        c_.mView[view]->setChecked(true);
    }
}

void frmSpeedControl::SC_Show_Comm_Status(int status) {
    if (status == 0 || status == 4) {
        Show_Connection_Label(c_.lblCommunications, true,
                              Connected_Port_Text(state_.Port_Index, QStringLiteral("COMM")));
        state_.Connected = true;
        if (status == 4) {
            dialogs_.Message(QStringLiteral("Speed Control Type Change"),
                             QStringLiteral("Communications"));
        }
        return;
    }
    Show_Connection_Label(c_.lblCommunications, false, QStringLiteral("Disconnected"));
    state_.Connected = false;
    if (status == 1) {
        dialogs_.Message(QStringLiteral("Could not reconnect to Speed Control.\r\n"
                                        "Make sure that the \"Start/Stop Sw.\" is in\r\n"
                                        "  the Stop position."),
                         QStringLiteral("Communications"));
    } else if (status == 3) {
        dialogs_.Message(QStringLiteral("Port not Connected."), QStringLiteral("Communications"));
    }
}
