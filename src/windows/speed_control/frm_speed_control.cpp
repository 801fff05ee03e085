/*
 * Builds the Speed Control editor window and routes its commands. The constructor makes the client
 * area and has sc_build create the old layout, the four version-3 views and the shared controls,
 * then hides every view frame. After that it sets up, in this order, Timer1, the setup-file menu,
 * the Analog > Initialize tick, the menus, the dialogs and the field entry. Commands go to
 * controller_, analog_init_ or file_menu_. Link_Busy joins the link's busy state with the window's
 * running-handler guard, and the init tick skips any turn while it is true.
 */
#include "windows/speed_control/frm_speed_control.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "core/shared_state.h"
#include "spi/spi_link.h"
#include "windows/common/control_builders.h"
#include "windows/common/editor_window_place.h"
#include "windows/common/setup_file_menu.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_field_entry.h"
#include "windows/speed_control/sc_geometry.h"

// Members initialise in declaration order, so controller_ already exists when analog_init_
// receives it; controller_ gets the held records and this window as its view.
frmSpeedControl::frmSpeedControl(SharedState& state, SpiLink& link, SC_Image& image, SC_Held& held,
                                 const QString& unlock_code, QWidget* owner)
    : EditorWindow(state, owner),
      state_(state),
      link_(link),
      controller_(state, link, image, held, *this),
      analog_init_(controller_, *this, state) {
    controller_.Set_Unlock_Code(unlock_code);
    setObjectName("frmSpeedControl");
    setWindowTitle("Analog Speed Control");
    // Closing leaves the window alive rather than deleting it; the opener's Closed handler decides
    // what comes next.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont small = font();
    small.setPointSizeF(8.0);
    setFont(small);

    auto* client = new QWidget(this);
    client->setObjectName("frmSpeedControl_Client");
    setCentralWidget(client);
    // The old layout is built first, then the four version-3 views, then the shared controls; each
    // builder stores its widgets in c_.
    sc_build::Build_Old_Layout(client, c_);
    sc_build::Build_Analog_View(client, c_);
    sc_build::Build_Motion_View(client, c_);
    sc_build::Build_IO_And_PWM_Views(client, c_);
    sc_build::Build_Anti_Stall_View(client, c_);
    sc_build::Build_Common(client, c_);
    // All five version-3 view frames start hidden, and so does the user-ID frame; nothing in the
    // constructor shows any of them.
    for (QWidget* frame : {static_cast<QWidget*>(c_.fraAnalog), static_cast<QWidget*>(c_.fraMotion),
                           static_cast<QWidget*>(c_.fraIO), static_cast<QWidget*>(c_.fraPWM),
                           static_cast<QWidget*>(c_.fraAntiStall)}) {
        frame->hide();
    }
    c_.fraUserID->hide();

    c_.Timer1 = new QTimer(this);
    c_.Timer1->setObjectName("Timer1");
    // Repeats every 30000 ms until Form_Unloaded stops it; Connect_Commands ties its timeout to
    // Timer1_Timer.
    c_.Timer1->setInterval(30000);
    c_.Timer1->setSingleShot(false);

    file_menu_ = new SetupFileMenu(*this, state,
                                   {.Editor = 2,
                                    .Open_Kind = 3,
                                    .Save_Kind = 23,
                                    .Proposed_Name = QStringLiteral("SpeedControl.OSC"),
                                    .Setup_File = &SessionState::SC_Setup_File,
                                    .Load = [this] { controller_.Load_Setup(); },
                                    .Save = [this] { return controller_.Save_Setup(); },
                                    .Save_Shown = [this] { return controller_.Save_Shown_Setup(); },
                                    .History = [this] { return controller_.History(); }});
    // Created but not started here; Connect_Commands later ties its timeout to one sampling turn
    // of analog_init_.
    init_tick_ = new QTimer(this);
    init_tick_->setInterval(1);
    init_tick_->setTimerType(Qt::PreciseTimer);
    // Must come after file_menu_ is created, because Build_File_Menu calls file_menu_->Build.
    Build_Menus();
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it;
    // Set_Window_Height then gives the client area its size in twips.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Set_Window_Height(sc_geometry::Height_Plain);

    dialogs_ = Standard_Editor_Dialogs(this, state_);

    // Built last, once c_ holds every control; it connects to them only after the window's own
    // command connections exist.
    fields_ = new ScFieldEntry(*this, *this, controller_, analog_init_, state_, c_);
    Connect_Commands();
    fields_->Connect();
}

// The controls are disconnected first, and only then is the field entry, held as a raw pointer,
// deleted.
frmSpeedControl::~frmSpeedControl() {
    Disconnect_Controls();
    delete fields_;
}

void frmSpeedControl::Build_Menus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("frmSpeedControl_Menu");
    Build_File_Menu();

    c_.mnuViews = bar->addMenu("&View");
    c_.mnuViews->setObjectName("mnuViews");
    // Index 0 is a placeholder so that views[i] lines up with mView[i] for i from 1 to 5; the loop
    // never reads it.
    const char* views[] = {"", "&Analog", "&Motion", "&IO", "&PWM", "Anti &Stall"};
    for (int i = 1; i <= 5; ++i) {
        QAction* item = c_.mnuViews->addAction(QString::fromLatin1(views[i]));
        item->setObjectName(kit::Indexed("mView", i));
        item->setCheckable(true);
        c_.mView[i] = item;
    }
    // The PWM entry and the whole View menu start hidden.
    c_.mView[4]->setVisible(false);
    c_.mnuViews->menuAction()->setVisible(false);

    // Recall! and Upgrade! are bare menu-bar actions with no submenu; Upgrade! starts hidden.
    c_.mnuRecall = bar->addAction("&Recall!");
    c_.mnuRecall->setObjectName("mnuRecall");
    c_.mnuUpgrade = bar->addAction("&Upgrade!");
    c_.mnuUpgrade->setObjectName("mnuUpgrade");
    c_.mnuUpgrade->setVisible(false);

    // Analog > Initialize teaches FS, C and DB from the live input.
    c_.mnuAnalog = bar->addMenu("&Analog");
    c_.mnuAnalog->setObjectName("mnuAnalog");
    c_.mInit = c_.mnuAnalog->addAction("&Initialize");
    c_.mInit->setObjectName("mInit");

    c_.mnuHelp = bar->addMenu("&Help");
    c_.mnuHelp->setObjectName("mnuHelp");
    c_.mAbout = c_.mnuHelp->addAction("&About");
    c_.mAbout->setObjectName("mAbout");

    // Delay tuning: shown only with the delay-count switch.
    c_.mnuPlusMS = bar->addAction("&Inc");
    c_.mnuPlusMS->setObjectName("mnuPlusMS");
    c_.mnuMinusMS = bar->addAction("D&ec");
    c_.mnuMinusMS->setObjectName("mnuMinusMS");
    c_.mnuTime = bar->addAction("Time");
    c_.mnuTime->setObjectName("mnuTime");
    for (QAction* item : {c_.mnuPlusMS, c_.mnuMinusMS, c_.mnuTime}) {
        item->setVisible(false);
    }
}

// The File menu: the setup-file entries above E&xit, the recent files below.
void frmSpeedControl::Build_File_Menu() {
    c_.mnuFile = menuBar()->addMenu("&File");
    c_.mnuFile->setObjectName("mnuFile");
    c_.mFile_Exit = c_.mnuFile->addAction("E&xit");
    c_.mFile_Exit->setObjectName("mFile_5");
    file_menu_->Build(c_.mnuFile, c_.mFile_Exit);
}

void frmSpeedControl::mFile_Click(int index) {
    file_menu_->mFile_Click(index);
}

void frmSpeedControl::mInit_Click() {
    analog_init_.Start();
}

void frmSpeedControl::Connect_Commands() {
    // The three command buttons are indexed 0 to 2; i is captured by value, so each lambda passes
    // its own index.
    for (int i = 0; i < 3; ++i) {
        connect(c_.cmdSpeedControl[i], &QPushButton::clicked, this,
                [this, i] { cmdSpeedControl_Click(i); });
    }
    connect(c_.mFile_Exit, &QAction::triggered, this, [this] { close(); });
    for (int i = 1; i <= 5; ++i) {
        connect(c_.mView[i], &QAction::triggered, this, [this, i] { mView_Click(i); });
    }
    connect(c_.mnuRecall, &QAction::triggered, this, [this] { mnuRecall_Click(); });
    connect(c_.mnuUpgrade, &QAction::triggered, this, [this] { mnuUpgrade_Click(); });
    connect(c_.mAbout, &QAction::triggered, this, [this] { mAbout_Click(); });
    connect(c_.mInit, &QAction::triggered, this, [this] { mInit_Click(); });
    connect(c_.mnuPlusMS, &QAction::triggered, this, [this] { mnuPlusMS_Click(); });
    connect(c_.mnuMinusMS, &QAction::triggered, this, [this] { mnuMinusMS_Click(); });
    connect(c_.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(init_tick_, &QTimer::timeout, this, [this] {
        // Another command's transaction or wait is running: next turn.
        if (Link_Busy()) {
            return;
        }
        // The guard stays open for the whole sampling turn, so Link_Busy reports busy to anything
        // that runs meanwhile.
        HandlerGuard::Scope scope(handlers_);
        analog_init_.Sample_Turn();
    });
}

// The client area is `height` twips tall; the buttons and the labels beside
// them move to its bottom.
void frmSpeedControl::Set_Window_Height(int height) {
    using namespace sc_geometry;
    // Kept so that Font_Changed can lay the window out again at the same height.
    window_height_ = height;
    Set_Client_Size(*this, Fitted_Client_Width(Client_Width), height);
    // For a client height of H twips, the buttons' top is H − Button_Height − 120, which leaves
    // 120 twips below them.
    const int button_top = height - (Button_Height + 120);
    for (QPushButton* button : c_.cmdSpeedControl) {
        twips::Set_Top(button, button_top);
    }
    // The communications label sits 60 twips below the buttons' top, the raw-count label 240 below
    // it, and the diagnostics labels Diagnostics_Above_Buttons above it.
    twips::Set_Top(c_.lblCommunications, button_top + 60);
    twips::Set_Top(c_.lblLabels, button_top - sc_geometry::Diagnostics_Above_Buttons);
    twips::Set_Top(c_.lblAD_RawCts, button_top + 240);
}

bool frmSpeedControl::Link_Busy() const {
    // True while the link runs a transaction or wait, or while a handler scope on handlers_ is
    // open, such as the init tick's.
    return link_.Busy() || handlers_.Handler_Running();
}

bool frmSpeedControl::Form_Unload() {
    // The setup-file menu alone decides the result.
    return file_menu_->Form_Unload();
}

void frmSpeedControl::Form_Unloaded() {
    // Any running Analog > Initialize is aborted first, then the repeating Timer1 stops.
    analog_init_.Abort();
    c_.Timer1->stop();
}
