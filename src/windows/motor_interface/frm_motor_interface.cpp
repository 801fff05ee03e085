/*
 * The Motor Interface editor window. The constructor builds controls, menus and the setup-file
 * menu, then wires buttons and menu items to a controller that does the device work. Form_Load
 * places the window, shows the last opened file and opens the controller under a wait cursor. Each
 * command goes through Run_Command, which drops it while the link is busy or another handler runs;
 * otherwise it holds a HandlerGuard scope while it runs, so commands never overlap.
 */
#include "windows/motor_interface/frm_motor_interface.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/shared_state.h"
#include "motor_interface/mi_setup_file.h"
#include "settings/last_opened.h"
#include "spi/spi_link.h"
#include "windows/common/editor_window_place.h"
#include "windows/common/setup_file_menu.h"
#include "windows/common/twips_layout.h"
#include "windows/motor_interface/mi_build.h"
#include "windows/motor_interface/mi_field_entry.h"
#include "windows/motor_interface/mi_geometry.h"

frmMotorInterface::frmMotorInterface(SharedState& state, SpiLink& link, MI_Records& records,
                                     QWidget* owner)
    : EditorWindow(state, owner),
      state_(state),
      link_(link),
      controller_(state, link, records, *this) {
    setObjectName("frmMotorInterface");
    setWindowTitle("CORVEX SPI Interface");
    // Closing does not delete the window, so the object lives on after a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont small = font();
    small.setPointSizeF(8.0);
    setFont(small);

    auto* client = new QWidget(this);
    client->setObjectName("frmMotorInterface_Client");
    setCentralWidget(client);
    mi_build::Build_Controls(client, c_);

    // The lambdas send the menu's load, save, shown-save and history requests to the controller.
    // They capture this, so they must only run while the window exists.
    file_menu_ = new SetupFileMenu(*this, state,
                                   {.Editor = 1,
                                    .Open_Kind = 2,
                                    .Save_Kind = 22,
                                    .Proposed_Name = MI_Setup_Name,
                                    .Setup_File = &SessionState::MI_Setup_File,
                                    .Load = [this] { controller_.Load_Setup(); },
                                    .Save = [this] { return controller_.Save_Setup(); },
                                    .Save_Shown = [this] { return controller_.Save_Shown_Setup(); },
                                    .History = [this] { return controller_.History(); }});
    // Must come after file_menu_ is made, since Build_Menus calls file_menu_->Build.
    Build_Menus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const MI_Frames design;
    Set_Client_Height(design.Height);
    Place_Bottom_Row(design.Buttons_Top, design.Status_Top);

    dialogs_ = Standard_Editor_Dialogs(this, state_);

    // Made once the controls and controller exist. The destructor deletes it only after
    // Disconnect_Controls.
    fields_ = new MiFieldEntry(*this, *this, controller_, state_, c_);
    Connect_Commands();
    fields_->Connect();
}

frmMotorInterface::~frmMotorInterface() {
    Disconnect_Controls();
    delete fields_;
}

void frmMotorInterface::Build_Menus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("frmMotorInterface_Menu");
    c_.mnuFile = bar->addMenu("&File");
    c_.mnuFile->setObjectName("mnuFile");
    c_.mFile_Exit = c_.mnuFile->addAction("E&xit");
    c_.mFile_Exit->setObjectName("mFile_5");
    file_menu_->Build(c_.mnuFile, c_.mFile_Exit);

    c_.mnuView = bar->addMenu("&View");
    c_.mnuView->setObjectName("mnuView");
    const char* views[] = {"&User Parameters", "&Default Parameters", "&Motor Parameters"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = c_.mnuView->addAction(QString::fromLatin1(views[i]));
        item->setObjectName(QStringLiteral("mView_%1").arg(i));
        item->setCheckable(true);
        // At first only User Parameters is visible and the whole View menu is hidden. The other
        // entries exist so Show_View and mView_Click can act on them.
        item->setVisible(i == 0);
        c_.mView[i] = item;
    }
    c_.mView[0]->setChecked(true);
    c_.mnuView->menuAction()->setVisible(false);

    // Recall is an action on the menu bar itself, not a menu.
    c_.mnuRecall = bar->addAction("&Recall!");
    c_.mnuRecall->setObjectName("mnuRecall");
    c_.mnuHelp = bar->addMenu("&Help");
    c_.mnuHelp->setObjectName("mnuHelp");
    c_.mAbout = c_.mnuHelp->addAction("&About");
    c_.mAbout->setObjectName("mAbout");
}

void frmMotorInterface::Connect_Commands() {
    for (int i = 0; i < 3; ++i) {
        connect(c_.cmdMotorInterface[i], &QPushButton::clicked, this,
                [this, i] { cmdMotorInterface_Click(i); });
    }
    connect(c_.mFile_Exit, &QAction::triggered, this, [this] { close(); });
    for (int i = 0; i < 3; ++i) {
        connect(c_.mView[i], &QAction::triggered, this, [this, i] { mView_Click(i); });
    }
    connect(c_.mnuRecall, &QAction::triggered, this, [this] { mnuRecall_Click(); });
    connect(c_.mAbout, &QAction::triggered, this, [this] { mAbout_Click(); });
}

void frmMotorInterface::Form_Load() {
    // While this scope stands, Handler_Running makes Link_Busy true. Clicks during placing and
    // opening are therefore dropped.
    HandlerGuard::Scope scope(handlers_);
    Set_Placed(false);
    state_.Editor_INI_File = Editor_INI_Path(state_.Start_Dir, 1);
    Place_Editor_Window(*this, state_, 1);
    file_menu_->Display_Last_Opened();
    Set_Placed(true);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear and pending events, such as a close, run first; if a close
    // began, Closing() skips the open.
    QApplication::processEvents();
    if (!Closing()) {
        controller_.Open();
    }
    QApplication::restoreOverrideCursor();
}

bool frmMotorInterface::Link_Busy() const {
    // Busy when the link is in a transfer or any guarded handler is running, Form_Load included.
    return link_.Busy() || handlers_.Handler_Running();
}

void frmMotorInterface::Run_Command(const std::function<void()>& command) {
    // A refused command is dropped, not queued.
    if (Link_Busy()) {
        return;
    }
    HandlerGuard::Scope scope(handlers_);
    command();
}

void frmMotorInterface::cmdMotorInterface_Click(int index) {
    switch (index) {
        case 0:
            Run_Command([this] { controller_.Load_Defaults(false); });
            break;
        case 1:
            Run_Command([this] { controller_.Set(); });
            break;
        case 2:
            // The third button closes without the busy check.
            close();
            break;
        default:
            break;
    }
}

void frmMotorInterface::mnuRecall_Click() {
    Run_Command([this] { controller_.Recall(); });
}

void frmMotorInterface::mView_Click(int index) {
    const MI_View views[] = {MI_View::User, MI_View::Defaults, MI_View::Motor};
    // An index outside 0 to 2 does nothing.
    if (index < 0 || index > 2) {
        return;
    }
    if (Link_Busy()) {
        // The check mark stays with the view that is shown.
        Show_View(controller_.View());
        return;
    }
    Run_Command([this, &views, index] { controller_.Select_View(views[index]); });
}

void frmMotorInterface::mAbout_Click() {
    dialogs_.About();
}

// Forwards the index unchanged; its meaning belongs to SetupFileMenu.
void frmMotorInterface::mFile_Click(int index) {
    file_menu_->mFile_Click(index);
}

// The client area: the design height less the title bar and menu.
void frmMotorInterface::Set_Client_Height(int height) {
    using namespace mi_geometry;
    design_height_ = height;
    // For example, with Label1 shown the client height is the design height less Frame_Allowance
    // plus 240. That is the same 240 by which Place_Bottom_Row sets Label1 below the status.
    int client_height = height - Frame_Allowance;
    // isVisibleTo(this) judges visibility relative to the window, so it holds before the window is
    // first shown.
    if (c_.Label1->isVisibleTo(this)) {
        client_height += 240;  // the delay counts below the status
    }
    // The width comes from Client_Width alone and does not depend on the height.
    Set_Client_Size(*this, Fitted_Client_Width(Client_Width), client_height);
}

void frmMotorInterface::Place_Bottom_Row(int buttons_top, int status_top) {
    for (QPushButton* button : c_.cmdMotorInterface) {
        // All three buttons share one top, so they stay in a single row.
        twips::Set_Top(button, buttons_top);
    }
    twips::Set_Top(c_.lblCommunications, status_top);
    // The delay counts stand below the status, clear of the frames above.
    twips::Set_Top(c_.Label1, status_top + 240);
}

bool frmMotorInterface::Form_Unload() {
    // Whether the window may unload is left to the setup-file menu.
    return file_menu_->Form_Unload();
}
