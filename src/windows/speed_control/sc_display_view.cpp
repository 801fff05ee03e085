// What a read shows: which frames show, where they sit, how tall the window
// is, the fault and the connection status.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/colours.h"
#include "core/shared_state.h"
#include "speed_control/sc_display.h"
#include "windows/common/connection_status.h"
#include "windows/common/control_kit.h"
#include "windows/common/fit_text.h"
#include "windows/common/fore_colour.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/frm_speed_control.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_geometry.h"

namespace {

// "Analog Speed Control [v] Analog Settings:" with the version and the User ID
// between the brackets.
QString Bracket_Caption(const QString& caption, const QString& version, const QString& user_id) {
    // Only the first "[" and the first "]" count.
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    const qsizetype close = caption.indexOf(QLatin1Char(']'));
    // With no "[", or a "]" that comes before it, the caption is returned unchanged.
    if (open < 0 || close < open) {
        return caption;
    }
    // For example, "Analog Speed Control [v] IO Settings:" with version "3.1" and User ID "AB"
    // becomes "Analog Speed Control [v3.1 AB] IO Settings:".
    return caption.left(open + 1) + QStringLiteral("v") + version + QStringLiteral(" ") + user_id +
           caption.mid(close);
}

}  // namespace

// Showing turns on the PWM view item only when Show_PWM_View is set; hiding leaves that item as it
// was.
void frmSpeedControl::Show_Block_Menus(bool shown) {
    c_.mnuViews->menuAction()->setVisible(shown);
    c_.mnuUpgrade->setVisible(shown);
    if (shown && state_.Show_PWM_View) {
        c_.mView[4]->setVisible(true);
    }
}

// Which frames show for the layout a read chose, where they sit and how tall
// the window is.
void frmSpeedControl::Show_Layout(const SC_Shown_Layout& layout) {
    using namespace sc_geometry;
    // Every old-layout frame and shared frame, plus fraDir2, is hidden first; the per-layout
    // functions then show only what the device has.
    for (QWidget* frame :
         {static_cast<QWidget*>(c_.fraSpeedControl), static_cast<QWidget*>(c_.fraHlf_Ful),
          static_cast<QWidget*>(c_.fraMSEL), static_cast<QWidget*>(c_.fraDCLT),
          static_cast<QWidget*>(c_.fraSources), static_cast<QWidget*>(c_.fraInputMode),
          static_cast<QWidget*>(c_.fraMotor1_Dir), static_cast<QWidget*>(c_.fraMotor2_Dir),
          static_cast<QWidget*>(c_.fraUserID), static_cast<QWidget*>(c_.fraFault),
          static_cast<QWidget*>(c_.fraDir2)}) {
        frame->hide();
    }
    // View 0 hides all five view frames and unchecks their menu items.
    SC_Show_View(0);
    // The old frame uses parentheses: Version_Text "2.5" gives "Analog Speed Control (v2.5)
    // Settings:".
    c_.fraSpeedControl->setTitle(QStringLiteral("Analog Speed Control (v") + layout.Version_Text +
                                 QStringLiteral(") Settings:"));
    // Show_V3_Layout later overwrites this caption with "Factory".
    c_.cmdSpeedControl[0]->setText(QStringLiteral("Defaults"));

    const SC_Display_Settings& settings = layout.Settings;
    // Version 3 is checked first. Next comes Sources with Fault, where letter 'U' picks one height
    // and any other letter the other, then Sources alone, then plain.
    if (layout.V3) {
        Set_Window_Height(Height_Version_3);
    } else if (settings.Has_Sources && settings.Has_Fault) {
        Set_Window_Height(layout.Letter == 'U' ? Height_Sources_Fault_U : Height_Sources_Fault_u);
    } else if (settings.Has_Sources) {
        Set_Window_Height(Height_Sources);
    } else {
        Set_Window_Height(Height_Plain);
    }
    if (layout.V3) {
        Show_V3_Layout(layout);
    } else {
        Show_Old_Layout(layout);
    }
}

void frmSpeedControl::Show_Fault(int code, const QString& short_text, const QString& text) {
    // A nonzero fault code shows dark red and zero shows dark green; the full text goes into the
    // tooltip.
    Set_Fore_Colour(c_.txtFault, code != 0 ? colour::Dark_Red : colour::Dark_Green);
    c_.txtFault->setText(short_text);
    // A long list of faults shows whole in a smaller font.
    Fit_Text(c_.txtFault);
    c_.txtFault->setToolTip(text);
    c_.fraFault->show();
}

void frmSpeedControl::Show_Diagnostics(const QString& text) {
    c_.lblAD_RawCts->setText(text);
}

void frmSpeedControl::Show_Old_Layout(const SC_Shown_Layout& layout) {
    using namespace sc_geometry;
    const SC_Display_Settings& settings = layout.Settings;
    const int letter = layout.Letter;
    c_.fraSpeedControl->show();
    c_.fraSources->setVisible(settings.Has_Sources);
    if (settings.Has_A1_Mode) {
        // Without Sources, the A1 frame moves into Column_3 so that no gap is left.
        twips::Move(c_.fraInputMode, settings.Has_Sources ? Column_4 : Column_3, Option_Row_Top);
        // Letter 'S' or firmware below 2.0 shows only two input modes, with the first two options
        // moved to tops 270 and 570.
        if (letter == 'S' || layout.Firmware_Version < 2.0f) {
            c_.optChannel_1_Mode[2]->hide();
            twips::Set_Top(c_.optChannel_1_Mode[0], 270);
            twips::Set_Top(c_.optChannel_1_Mode[1], 570);
        } else {
            c_.optChannel_1_Mode[2]->show();
            twips::Set_Top(c_.optChannel_1_Mode[0], Input_Mode_Top);
            twips::Set_Top(c_.optChannel_1_Mode[1], Input_Mode_Top + Input_Mode_Step);
        }
        c_.fraInputMode->show();
    } else {
        c_.fraInputMode->hide();
    }
    // With neither two motors nor Sources, both direction frames stay hidden and the Sources
    // option keeps its caption.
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
        // By default the fault frame sits level with fraSources. Letter 'U' puts it 30 twips below
        // the motor 1 frame, and 'u' puts it level with that frame.
        int top = twips::Top(c_.fraSources);
        if (letter == 'U') {
            top = twips::Top(c_.fraMotor1_Dir) + twips::Height(c_.fraMotor1_Dir) + 30;
        } else if (letter == 'u') {
            top = twips::Top(c_.fraMotor1_Dir);
        }
        twips::Move(c_.fraFault, Fault_Left_Old, top);
        c_.fraFault->show();
    }
    if (layout.DCLT_Present) {
        c_.fraDCLT->show();
    }
    // Drive type 2 shows MSEL, types 3 and 4 show Drive Mode, and any other type shows neither.
    if (layout.Drive_Type == 2) {
        c_.fraMSEL->show();
    } else if (layout.Drive_Type == 3 || layout.Drive_Type == 4) {
        c_.fraHlf_Ful->show();
    }
}

void frmSpeedControl::Show_V3_Layout(const SC_Shown_Layout& layout) {
    SC_Show_View(layout.View);
    c_.cmdSpeedControl[0]->setText(QStringLiteral("Factory"));
    // The bracketed part is rebuilt from the design caption each time: a
    // User ID may itself hold a "]", which would otherwise be taken for the
    // end of the bracket at the next read.
    for (QGroupBox* frame : {c_.fraAnalog, c_.fraIO, c_.fraMotion, c_.fraPWM, c_.fraAntiStall}) {
        // The caption is saved on the first call only, so every later call rebuilds from it.
        if (!frame->property("design_caption").isValid()) {
            frame->setProperty("design_caption", frame->title());
        }
        frame->setTitle(Bracket_Caption(frame->property("design_caption").toString(),
                                        layout.Version_Text, layout.User_ID));
    }
    // fraDir2 shows only on the full version-3 layout with two motors.
    if (layout.Layout == SC_Layout_Id::V3_Full && layout.Settings.Motor_Count == 2) {
        c_.fraDir2->show();
    }
    c_.fraUserID->show();
    // Fault and User ID share one row, 45 twips below the analog view frame.
    const int top = twips::Top(c_.fraAnalog) + twips::Height(c_.fraAnalog) + 45;
    twips::Move(c_.fraFault, sc_geometry::Fault_Left_V3, top);
    twips::Set_Top(c_.fraUserID, top);
}

// Any view outside 1..5, such as 0, leaves every frame hidden and every item unchecked.
void frmSpeedControl::SC_Show_View(int view) {
    QGroupBox* frames[] = {nullptr,  c_.fraAnalog, c_.fraMotion,
                           c_.fraIO, c_.fraPWM,    c_.fraAntiStall};
    for (int i = 1; i <= 5; ++i) {
        frames[i]->hide();
        c_.mView[i]->setChecked(false);
    }
    if (view >= 1 && view <= 5) {
        // Each shown view is first moved to the common view position.
        twips::Move(frames[view], sc_geometry::View_Left, sc_geometry::View_Top);
        frames[view]->show();
        c_.mView[view]->setChecked(true);
    }
}

void frmSpeedControl::SC_Show_Comm_Status(SC_Comm_Status status) {
    using S = SC_Comm_Status;
    // Connected and Type_Changed both show the port and mark the state connected; only
    // Type_Changed adds a message, and only while the window is not closing.
    if (status == S::Connected || status == S::Type_Changed) {
        Show_Connection_Label(c_.lblCommunications, true,
                              Connected_Port_Text(state_.Port_Index, QStringLiteral("COMM")));
        state_.Connected = true;
        if (status == S::Type_Changed && !Closing()) {
            dialogs_.Message(QStringLiteral("Speed Control Type Change"),
                             QStringLiteral("Communications"));
        }
        return;
    }
    Show_Connection_Label(c_.lblCommunications, false, QStringLiteral("Disconnected"));
    state_.Connected = false;
    // A window being closed (during a wait of its handler) shows no message,
    // whichever reply ended that wait.
    if (Closing()) {
        return;
    }
    // Any status other than Lost or Not_Connected only updates the label and state, with no
    // message.
    if (status == S::Lost) {
        dialogs_.Message(QStringLiteral("Could not reconnect to Speed Control.\r\n"
                                        "Make sure that the \"Start/Stop Sw.\" is in\r\n"
                                        "  the Stop position."),
                         QStringLiteral("Communications"));
    } else if (status == S::Not_Connected) {
        dialogs_.Message(QStringLiteral("Port not Connected."), QStringLiteral("Communications"));
    }
}
