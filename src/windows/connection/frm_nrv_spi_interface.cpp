/*
 * The start-up connection window. Form_Load loads the settings, shows the window, calibrates when
 * needed and scans the ports; when a device answers, Device_Connected hides this window and opens
 * the device's window through the factory. The Port menu lets the user pick a parallel,
 * non-standard or serial port: each choice claims the device file, probes with Identify_Device,
 * and lets the claim go when nothing answers. port_watch_ probes serial ports that appear while no
 * device is connected, and device_watch_ follows the connected device's port and tells the open
 * editor when it leaves or returns. unloaded_, scanning_ and the link's Busy state gate the Port
 * menu commands.
 */
#include "windows/connection/frm_nrv_spi_interface.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "core/app_version.h"
#include "core/colours.h"
#include "core/shared_state.h"
#include "core/twips.h"
#include "settings/app_settings.h"
#include "spi/calibration_policy.h"
#include "spi/delay_timer.h"
#include "spi/identification.h"
#include "spi/port_claim.h"
#include "spi/port_io.h"
#include "spi/serial_port.h"
#include "spi/serial_port_map.h"
#include "spi/spi_link.h"
#include "windows/common/device_window_factory.h"
#include "windows/common/editor_window.h"
#include "windows/common/fore_colour.h"
#include "windows/connection/about_box.h"
#include "windows/connection/frm_non_standard_lpt.h"
#include "windows/connection/save_diagnostics.h"

namespace {
// Client area and controls, in twips.
constexpr int Client_Width = 6000;
constexpr int Client_Height = 3015;
}  // namespace

// The scan's view of the window: the progress line, repainted before each
// probe, and whether the window has been closed meanwhile.
class frmNRV_SPI_InterFace::Progress : public ScanView {
  public:
    explicit Progress(frmNRV_SPI_InterFace& window) : window_(window) {}
    void Show_Progress(const QString& text) override {
        window_.lblSPI_Comm_[1]->setText(text);
        // repaint paints at once rather than waiting for the event loop, so each probe's text is
        // visible while it runs.
        window_.lblSPI_Comm_[1]->repaint();
    }
    // Returning unloaded_ lets the scan see that the window was closed between probes.
    bool Scan_Stopped() const override { return window_.unloaded_; }

  private:
    frmNRV_SPI_InterFace& window_;
};

frmNRV_SPI_InterFace::frmNRV_SPI_InterFace(SharedState& state, PortIo& port_io, SerialPort& comm,
                                           Clock& clock, const DeviceWindowFactory& factory,
                                           PortClaim& claim, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      factory_(factory),
      claim_(claim),
      delay_(new DelayTimer(state, this)),
      link_(std::make_unique<SpiLink>(state, port_io, comm, *delay_, clock)),
      access_check_(&Access_Refused) {
    // ring_ records what the link reports until the destructor removes it.
    link_->Add_Observer(&ring_);
    port_watch_ =
        new PortWatch([this] { return port_source_ ? port_source_() : QStringList(); }, this);
    connect(port_watch_, &PortWatch::Port_Appeared, this, &frmNRV_SPI_InterFace::Port_Appeared);
    device_watch_ =
        new PortWatch([this] { return port_source_ ? port_source_() : QStringList(); }, this);
    connect(device_watch_, &PortWatch::Port_Vanished, this,
            &frmNRV_SPI_InterFace::Device_Port_Vanished);
    connect(device_watch_, &PortWatch::Port_Appeared, this,
            &frmNRV_SPI_InterFace::Device_Port_Appeared);
    setObjectName(QStringLiteral("frmNRV_SPI_InterFace"));
    setWindowTitle(QString::fromLatin1(App_Title));
    // Fixed border, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Build_Controls();
    Build_Menus();
    const double dpi = Dpi();
    centralWidget()->setFixedSize(Twips_To_Pixels(Client_Width, dpi),
                                  Twips_To_Pixels(Client_Height, dpi));
    // The fixed size is the client area plus the menu bar's height, so the menu bar takes nothing
    // from the 6000 x 3015 twips client area.
    setFixedSize(centralWidget()->width(),
                 centralWidget()->height() + menuBar()->sizeHint().height());
}

frmNRV_SPI_InterFace::~frmNRV_SPI_InterFace() {
    // The link stops reporting to ring_ when the window goes.
    link_->Remove_Observer(&ring_);
}

double frmNRV_SPI_InterFace::Dpi() const {
    // A window without a screen yet assumes 96 dpi.
    return screen() != nullptr ? screen()->logicalDotsPerInchX() : 96.0;
}

void frmNRV_SPI_InterFace::Build_Controls() {
    const double dpi = Dpi();
    const auto px = [dpi](double twips) { return Twips_To_Pixels(twips, dpi); };
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    fraViewSelector_ = new QGroupBox(client);
    fraViewSelector_->setObjectName(QStringLiteral("fraViewSelector"));
    fraViewSelector_->setGeometry(px(120), px(60), px(5760), px(2280));

    // Three labels: the heading, the status line that the scan's progress also uses, and the
    // advice text, which alone wraps and is top-aligned.
    const int label_top[3] = {180, 660, 1020};
    const int label_height[3] = {420, 300, 1140};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(fraViewSelector_);
        label->setObjectName(QStringLiteral("lblSPI_Comm_%1").arg(i));
        label->setGeometry(px(120), px(label_top[i]), px(5520), px(label_height[i]));
        label->setAlignment(Qt::AlignHCenter | (i == 2 ? Qt::AlignTop : Qt::AlignVCenter));
        label->setWordWrap(i == 2);  // a long device path in the advice
        lblSPI_Comm_[i] = label;
    }
    QFont heading = lblSPI_Comm_[0]->font();
    heading.setPointSizeF(12);
    heading.setBold(true);
    lblSPI_Comm_[0]->setFont(heading);
    lblSPI_Comm_[0]->setText(Establishing_Text());

    cmdNRV_SPI_Interface_ = new QPushButton(QStringLiteral("Exit"), client);
    cmdNRV_SPI_Interface_->setObjectName(QStringLiteral("cmdNRV_SPI_Interface"));
    cmdNRV_SPI_Interface_->setGeometry(px(2333), px(2490), px(1335), px(405));
    connect(cmdNRV_SPI_Interface_, &QPushButton::clicked, this, &QWidget::close);
}

void frmNRV_SPI_InterFace::Build_Menus() {
    const auto entry = [this](QMenu* menu, const QString& text, const QString& name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mFile_0_ = entry(mnuFile, QStringLiteral("E&xit"), QStringLiteral("mFile_0"));
    connect(mFile_0_, &QAction::triggered, this, &QWidget::close);

    QMenu* mnuPort = menuBar()->addMenu(QStringLiteral("&Port"));
    mnuPort->setObjectName(QStringLiteral("mnuPort"));
    QMenu* mnuParallel = mnuPort->addMenu(QStringLiteral("&Parallel"));
    mnuParallel->setObjectName(QStringLiteral("mnuParallel"));
    // Entries LPT1 to LPT4 have indexes 0 to 3, and mPort_Click adds one to make Port_Index 1 to
    // 4.
    for (int i = 0; i < 4; ++i) {
        mPort_[i] = entry(mnuParallel, QStringLiteral("LPT&%1").arg(i + 1),
                          QStringLiteral("mPort_%1").arg(i));
        connect(mPort_[i], &QAction::triggered, this, [this, i] { mPort_Click(i); });
    }
    mnuParallel->addSeparator();
    mNonStandard_ =
        entry(mnuParallel, QStringLiteral("&Non-Standard..."), QStringLiteral("mNonStandard"));
    connect(mNonStandard_, &QAction::triggered, this, &frmNRV_SPI_InterFace::mNonStandard_Click);

    QMenu* mnuSerial = mnuPort->addMenu(QStringLiteral("&USB/Serial"));
    mnuSerial->setObjectName(QStringLiteral("mnuSerial"));
    // Nine serial entries, Comm1 to Comm9; mComm_Click turns index 0 to 8 into Port_Index 5 to 13
    // and COM number 1 to 9.
    for (int i = 0; i < 9; ++i) {
        mComm_[i] = entry(mnuSerial, QString(), QStringLiteral("mComm_%1").arg(i));
        connect(mComm_[i], &QAction::triggered, this, [this, i] { mComm_Click(i); });
    }
    // Devices come and go (USB bridges): name them afresh each time.
    connect(mnuSerial, &QMenu::aboutToShow, this, &frmNRV_SPI_InterFace::Update_Comm_Entries);
    // Called once here as well, so the entries have text before the menu is first opened.
    Update_Comm_Entries();
    mnuPort->addSeparator();
    mReconnect_ = entry(mnuPort, QStringLiteral("&Reconnect"), QStringLiteral("mReconnect"));
    connect(mReconnect_, &QAction::triggered, this, &frmNRV_SPI_InterFace::mReconnect_Click);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mAbout_ = entry(mnuHelp, QStringLiteral("&About"), QStringLiteral("mAbout"));
    connect(mAbout_, &QAction::triggered, this, &frmNRV_SPI_InterFace::mAbout_Click);
    QAction* diagnostics = entry(mnuHelp, QStringLiteral("Save &Diagnostics\u2026"),
                                 QStringLiteral("mSaveDiagnostics"));
    connect(diagnostics, &QAction::triggered, this,
            [this] { Save_Diagnostics(this, state_, ring_); });

    for (QAction* port : mPort_) {
        port->setCheckable(true);
    }
    for (QAction* com : mComm_) {
        com->setCheckable(true);
    }
    mNonStandard_->setCheckable(true);
}

void frmNRV_SPI_InterFace::Update_Comm_Entries() {
    // One listing of the system's ports names every entry, and serves the
    // start-up scan and a choice from the menu afterwards.
    link_->Comm().Refresh_Port_List();
    for (int i = 0; i < 9; ++i) {
        QString text = QStringLiteral("Comm&%1").arg(i + 1);
        const QString path = link_->Comm().Device_Path(i + 1);
        if (!path.isEmpty()) {
            // Ampersands are doubled so that a path is shown as it is instead of gaining a
            // mnemonic; for example, "a&b" becomes "a&&b".
            text += QStringLiteral("  ") + QString(path).replace(QLatin1Char('&'), "&&");
        }
        mComm_[i]->setText(text);
    }
}

void frmNRV_SPI_InterFace::Form_Load() {
    // Form_Load runs at most once, and never after the window has been closed.
    if (loaded_ || unloaded_) {
        return;
    }
    loaded_ = true;
    scanning_ = true;
    state_.Connected = false;
    state_.App_INI_File = QDir(state_.Start_Dir).filePath(QStringLiteral("SPI_Interface.Ini"));

    const double dpi = Dpi();
    // Without a screen, the screen fields of WindowExtent keep their defaults, and only the window
    // size is filled in.
    WindowExtent extent;
    if (screen() != nullptr) {
        extent.Screen_Width_Twips = Pixels_To_Twips(screen()->geometry().width(), dpi);
        extent.Screen_Height_Twips = Pixels_To_Twips(screen()->geometry().height(), dpi);
    }
    extent.Window_Width_Twips = Pixels_To_Twips(width(), dpi);
    extent.Window_Height_Twips = Pixels_To_Twips(height(), dpi);
    Load_App_Settings(state_, state_, extent);

    // Open_Left and Open_Top come from the settings just loaded, in twips. This move happens while
    // the window is hidden, so moveEvent does not record it.
    move(Twips_To_Pixels(state_.Open_Left, dpi), Twips_To_Pixels(state_.Open_Top, dpi));
    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending events run before the blocking probes, so the window paints first; a close arriving
    // now sets unloaded_, which the next check sees.
    QCoreApplication::processEvents();

    if (!unloaded_) {
        state_.Is_NT = link_->Port_Io().IsWinNT();
        // The counts time the parallel port's lines only.
        if (Calibration_Needed(state_.Show_Delay_Counts,
                               Start_Up_Probes_Parallel_Port(state_, link_->Port_Io()))) {
            link_->Calibrate();
        }

        // The device paths of LPT1 to LPT4 are passed to the scan.
        QStringList lpt_paths;
        for (int n = 1; n <= 4; ++n) {
            lpt_paths << link_->Port_Io().Lpt_Device(n);
        }
        Progress progress(*this);
        const ScanOutcome outcome =
            Scan_Ports(state_, state_, *link_, progress, claim_, lpt_paths, access_check_, reply_);
        // A stopped scan or a closed window ends here, leaving the labels as they are.
        if (!outcome.Stopped && !unloaded_) {
            if (outcome.Found) {
                Device_Connected();
            } else {
                Show_Connection_Status(ConnectionStatus::No_Device);
                // Starts from the advice that Show_Connection_Status has just set. The label is
                // replaced and refitted only if lines about ports in use or refused access were
                // added.
                QString advice = lblSPI_Comm_[2]->text();
                for (const QString& in_use : outcome.In_Use) {
                    advice += In_Use_Advice_Line(in_use) + QLatin1Char('\n');
                }
                if (!outcome.Refused_Path.isEmpty()) {
                    advice += Permission_Advice_Line(outcome.Refused_Path, outcome.Refused_Kind) +
                              QLatin1Char('\n');
                }
                if (advice != lblSPI_Comm_[2]->text()) {
                    lblSPI_Comm_[2]->setText(advice);
                    Fit_Advice();
                }
            }
        }
    }
    QApplication::restoreOverrideCursor();
    scanning_ = false;
}

void frmNRV_SPI_InterFace::Fit_Advice() {
    // A long device path wraps the permission line: the label, its frame and
    // the window grow by what the text needs, and Exit moves down with them.
    QLabel* advice = lblSPI_Comm_[2];
    // heightForWidth gives the wrapped text's height at the label's width. For example, a 60 px
    // label whose text needs 90 px gives extra = 30, so the label, frame and window grow by 30 and
    // Exit moves down 30.
    const int extra = advice->heightForWidth(advice->width()) - advice->height();
    if (extra <= 0) {
        return;
    }
    advice->resize(advice->width(), advice->height() + extra);
    fraViewSelector_->resize(fraViewSelector_->width(), fraViewSelector_->height() + extra);
    cmdNRV_SPI_Interface_->move(cmdNRV_SPI_Interface_->x(), cmdNRV_SPI_Interface_->y() + extra);
    centralWidget()->setFixedHeight(centralWidget()->height() + extra);
    setFixedHeight(height() + extra);
}

IdentifyResult frmNRV_SPI_InterFace::Identify_Device() {
    return ::Identify_Device(state_, *link_, reply_);
}

void frmNRV_SPI_InterFace::Device_Connected() {
    const int index = state_.Port_Index;
    // Port_Index 0 is the non-standard port, 1 to 4 are LPT1 to LPT4, and 5 to 13 are Comm1 to
    // Comm9; for example, 7 checks mComm_[2], Comm3.
    if (index == 0) {
        mNonStandard_->setChecked(true);
    } else if (index >= 1 && index <= 4) {
        mPort_[index - 1]->setChecked(true);
    } else if (index >= 5 && index <= 13) {
        mComm_[index - 5]->setChecked(true);
    }  // COM10 has no menu entry to mark.
    Show_Connection_Status(ConnectionStatus::Connected);
    // Hidden before the device window opens; if no window opens, it is shown again.
    hide();

    // reply_[1] holds the device letter and reply_[2] the second cell handed to the device window.
    const int letter = reply_[1];
    Record_Connection(state_, letter);
    device_window_ = factory_.Open_Device_Window(DeviceWindowContext{
        this, state_, *link_, static_cast<char>(letter), static_cast<char>(reply_[2])});
    if (device_window_ == nullptr) {
        show();  // nothing to hand over to: stay reachable
    } else {
        // The kind is remembered so that a device returning on the same port can be told apart
        // from a different one.
        device_kind_ = Device_Kind_Of(letter);
        Watch_Device_Port();
    }

    // These labels describe the connection for when this window is shown again.
    lblSPI_Comm_[1]->setText(Last_Connected_Text());
    lblSPI_Comm_[2]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblSPI_Comm_[2]->setText(state_.Last_Connected.toUpper());
}

void frmNRV_SPI_InterFace::Show_Connection_Status(ConnectionStatus status) {
    if (status == ConnectionStatus::Connected) {
        state_.Connected = true;
        // A failed scan's red "Disconnected" no longer holds.
        lblSPI_Comm_[0]->setText(Establishing_Text());
        Set_Fore_Colour(lblSPI_Comm_[0], colour::Black);
        lblSPI_Comm_[1]->setText(Connected_Text(state_.Port_Index));
        Set_Fore_Colour(lblSPI_Comm_[1], colour::Black);
        // Once a device is connected, no newly appearing port is probed.
        port_watch_->Stop();
    } else if (status == ConnectionStatus::No_Device) {
        state_.Connected = false;
        lblSPI_Comm_[0]->setText(Disconnected_Text());
        Set_Fore_Colour(lblSPI_Comm_[0], colour::Red);
        lblSPI_Comm_[1]->setText(No_Device_Text());
        lblSPI_Comm_[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblSPI_Comm_[2]->setText(Advice_Text());
        // New ports are watched only when the settings allow it, a port source exists and the
        // window is not closing.
        if (state_.Watch_Ports && port_source_ && !unloaded_) {
            port_watch_->Start();
        }
    }
}

void frmNRV_SPI_InterFace::Port_Appeared(const QString& path) {
    // New ports are ignored while a command would be refused, a device is connected or has its
    // window, or this window is hidden.
    if (Command_Refused() || state_.Connected || device_window_ != nullptr || !isVisible()) {
        return;
    }
    SerialPort& comm = link_->Comm();
    comm.Refresh_Port_List();
    // Serial ports 1 to 10 are searched, and a match at n probes Port_Index n + 4; for example, n
    // = 3 gives 7.
    for (int n = 1; n <= 10; ++n) {
        if (Serial_Device_File(comm.Device_Path(n)) == path) {
            Probe_Appeared_Port(n + 4);
            return;
        }
    }
}

void frmNRV_SPI_InterFace::Watch_Device_Port() {
    device_watch_->Stop();
    device_port_.clear();
    // Only serial choices (Port_Index 5 and up) are watched, and only with watching enabled and a
    // port source set.
    if (state_.Port_Index < 5 || !state_.Watch_Ports || !port_source_) {
        return;  // parallel ports stay where they are
    }
    device_port_ = Serial_Device_File(link_->Comm().Device_Path(state_.Port_Index - 4));
    if (device_port_.isEmpty()) {
        return;
    }
    device_watch_->Start();
    // UniqueConnection stops duplicate connections from piling up when the same device window is
    // watched again.
    connect(device_window_, &QObject::destroyed, device_watch_, &PortWatch::Stop,
            Qt::UniqueConnection);
}

void frmNRV_SPI_InterFace::Device_Port_Vanished(const QString& path) {
    // Events for any other port are ignored.
    if (path != device_port_) {
        return;
    }
    // A transaction under way ends by itself; the status says it now.
    if (auto* editor = qobject_cast<EditorWindow*>(device_window_.data())) {
        editor->Port_Gone();
    }
}

void frmNRV_SPI_InterFace::Device_Port_Appeared(const QString& path) {
    auto* editor = qobject_cast<EditorWindow*>(device_window_.data());
    if (path != device_port_ || editor == nullptr || unloaded_) {
        return;
    }
    if (link_->Busy()) {
        // The editor's own transaction (that meets no device) ends soon.
        QTimer::singleShot(PortWatch::Interval_Ms / 2, this,
                           [this, path] { Device_Port_Appeared(path); });
        return;
    }
    // Only the identification is asked, as at a scan; nothing is written.
    if (Identify_Device() != IdentifyResult::Known_Device || unloaded_ ||
        device_window_ != editor) {
        return;
    }
    // The same kind of device came back, so the open editor carries on.
    if (Device_Kind_Of(reply_[1]) == device_kind_) {
        editor->Device_Back();
        return;
    }
    // Another kind of device: its own window opens, as after a scan, once
    // this editor has closed (its closing questions may keep it open).
    const IdentifyCells answer = reply_;
    device_watch_->Stop();
    editor->close();
    // The editor is still visible because its closing questions kept it open, or this window is
    // closing: watching resumes and no other window opens.
    if (editor->isVisible() || unloaded_) {
        device_watch_->Start();
        return;
    }
    reply_ = answer;
    Device_Connected();
}

bool frmNRV_SPI_InterFace::Probe_Appeared_Port(int port_index) {  // a COM index
    // As a choice from the Port menu, but without a word when the port
    // cannot be used or nothing answers: the user did not ask for it.
    const int previous_index = state_.Port_Index;
    const QString previous_text = lblSPI_Comm_[1]->text();
    state_.Port_Index = port_index;
    SerialPort& comm = link_->Comm();
    comm.Set_CommPort(port_index - 4);
    comm.Set_Settings(Bridge_Line_Settings());
    lblSPI_Comm_[1]->setText(Trying_Comm_Text(port_index - 4));
    lblSPI_Comm_[1]->repaint();
    bool found = false;
    scanning_ = true;
    const bool usable =
        claim_.Hold(Port_Device_File(state_, link_->Port_Io(), comm)) && comm.Open();
    if (usable) {
        found = Identify_Device() == IdentifyResult::Known_Device && !unloaded_;
    }
    scanning_ = false;
    if (found) {
        Clear_Port_Checks();
        Device_Connected();
        return true;
    }
    claim_.Let_Go();
    state_.Port_Index = previous_index;
    if (!unloaded_) {
        lblSPI_Comm_[1]->setText(previous_text);
    }
    return false;
}

void frmNRV_SPI_InterFace::Reconnect() {
    if (!Hold_Port()) {
        return;
    }
    // A non-zero LPT_Base selects a parallel address, and the link idles that port before the
    // probe.
    if (state_.LPT_Base != 0) {
        link_->Idle_Port();
    }
    // A window closed during the probe's wait hands over to nothing.
    if (Identify_Device() == IdentifyResult::Known_Device && !unloaded_) {
        Device_Connected();
    } else {
        claim_.Let_Go();
    }
}

bool frmNRV_SPI_InterFace::Hold_Port() {
    const QString device_file = Port_Device_File(state_, link_->Port_Io(), link_->Comm());
    if (claim_.Hold(device_file)) {
        return true;
    }
    QMessageBox::information(this, windowTitle(),
                             Port_In_Use_Text(Port_Name_Text(state_.Port_Index, state_.LPT_Base),
                                              device_file, claim_.Holder()));
    return false;
}

void frmNRV_SPI_InterFace::Clear_Port_Checks() {
    for (QAction* port : mPort_) {
        port->setChecked(false);
    }
    mNonStandard_->setChecked(false);
    for (QAction* com : mComm_) {
        com->setChecked(false);
    }
}

bool frmNRV_SPI_InterFace::Command_Refused() const {
    // Refused while closing, during a scan or a probe, and while the link has a transaction under
    // way.
    return unloaded_ || scanning_ || link_->Busy();
}

void frmNRV_SPI_InterFace::mPort_Click(int index) {
    if (Command_Refused()) {
        return;
    }
    Clear_Port_Checks();
    state_.Port_Index = index + 1;
    // The base address of the chosen LPT comes from the port I/O layer.
    state_.LPT_Base = link_->Port_Io().GetLPTPortAddress(state_.Port_Index);
    Reconnect();
}

void frmNRV_SPI_InterFace::mNonStandard_Click() {
    if (Command_Refused()) {
        return;
    }
    Clear_Port_Checks();
    // Kept so that an address that is not permitted can be undone.
    const std::uint16_t previous = state_.LPT_Base;
    {
        frmNonStandardLPT dialog(state_, this);
        dialog.exec();
    }
    // The window was closed while the dialog was open.
    if (unloaded_) {
        return;
    }
    // An address that is no parallel port of this system could be any
    // chip's register: it is neither probed nor kept.
    if (!link_->Port_Io().Port_Permitted(state_.LPT_Base)) {
        const std::uint16_t refused = state_.LPT_Base;
        state_.LPT_Base = previous;
        QMessageBox::information(this, windowTitle(), Port_Not_Permitted_Text(refused));
        return;
    }
    // Port_Index 0 marks the non-standard parallel port.
    state_.Port_Index = 0;
    Reconnect();
}

void frmNRV_SPI_InterFace::mComm_Click(int index) {
    if (Command_Refused()) {
        return;
    }
    Clear_Port_Checks();
    // For example, index 2 gives Port_Index 7 and COM3.
    state_.Port_Index = index + 5;
    SerialPort& comm = link_->Comm();
    comm.Set_CommPort(index + 1);
    comm.Set_Settings(Bridge_Line_Settings());
    if (!Hold_Port()) {
        return;
    }
    // A port that is already open is reused; if opening fails, the claim is released and the
    // port's error is shown.
    if (!comm.PortOpen() && !comm.Open()) {
        claim_.Let_Go();
        QMessageBox::information(this, windowTitle(), comm.Error_Text());
        return;
    }
    // A window closed during the probe's wait hands over to nothing.
    if (Identify_Device() == IdentifyResult::Known_Device && !unloaded_) {
        Device_Connected();
    } else {
        claim_.Let_Go();
    }
}

void frmNRV_SPI_InterFace::mReconnect_Click() {
    if (Command_Refused()) {
        return;
    }
    link_->Comm().Refresh_Port_List();  // a bridge may have been plugged in since
    Reconnect();
}

void frmNRV_SPI_InterFace::mAbout_Click() {
    Show_About_Box(this);
}

void frmNRV_SPI_InterFace::Record_Position() {
    // Minimised and maximised positions are not stored, so Last_Left and Last_Top keep the last
    // normal position.
    if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != 0) {
        return;
    }
    const double dpi = Dpi();
    // Pixels are turned into twips and rounded to the nearest whole twip.
    state_.Last_Left = static_cast<std::int32_t>(std::lround(Pixels_To_Twips(x(), dpi)));
    state_.Last_Top = static_cast<std::int32_t>(std::lround(Pixels_To_Twips(y(), dpi)));
}

void frmNRV_SPI_InterFace::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Moves made while hidden, such as Form_Load's placement before show, are not recorded.
    if (isVisible()) {
        Record_Position();
    }
}

void frmNRV_SPI_InterFace::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isVisible()) {
        Record_Position();
    }
}

void frmNRV_SPI_InterFace::Unload() {
    // Unload does its work only once, whether it comes from closeEvent or from another caller.
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    Record_Position();
    Save_App_Settings(state_, state_);
    // A port a transaction still uses is closed by that transaction.
    if (!link_->Busy() && link_->Comm().PortOpen()) {
        link_->Comm().Close();
    }
    delay_->Cancel();
    port_watch_->Stop();
    device_watch_->Stop();
    // Lets pending events run after the timers and watches have stopped, before the window hides
    // and reports that it has unloaded.
    QCoreApplication::processEvents();
    hide();
    emit Window_Unloaded();
}

void frmNRV_SPI_InterFace::setVisible(bool visible) {
    // After Unload, requests to show are ignored, so neither Device_Connected nor a device
    // window's return can bring this window back.
    if (visible && unloaded_) {
        return;
    }
    QMainWindow::setVisible(visible);
}

void frmNRV_SPI_InterFace::closeEvent(QCloseEvent* event) {
    // The close is always accepted; Unload has already saved the settings.
    Unload();
    event->accept();
}
