/*
 * Builds the fixed-size upgrade window in twips and connects its buttons and text boxes to
 * UpgradeWizard. The wizard drives the steps and calls back through the WizardView methods at the
 * end to set texts, buttons and progress. Each click handler runs the wizard inside a HandlerGuard
 * scope, so Next, Previous and Retry clicks that arrive while another handler runs are dropped;
 * the wizard pumps events through Process_Events, which is how such clicks can arrive. Cancel is
 * not dropped. A close is accepted at once, but the Closed signal waits in hand_over_pending_
 * until no handler is running.
 */
#include "windows/upgrade/frm_upgrade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include "core/colours.h"
#include "core/shared_state.h"
#include "spi/spi_link.h"
#include "upgrade/hex_record.h"
#include "windows/common/accessible_name.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/common/fore_colour.h"
#include "windows/common/twips_layout.h"
#include "windows/dialogs/qt_file_dialog_service.h"

namespace {

// The client area in twips; the constructor turns it into the fixed pixel size.
constexpr int Client_Width = 5340;
constexpr int Client_Height = 3060;

// Takes the font by value, so the caller's font is left unchanged.
QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

// own_dialog_ is declared before dialog_ and wizard_, so the dialog already exists when the wizard
// is handed *dialog_.
frmUpgrade::frmUpgrade(SharedState& state, SpiLink& link, const HardwareIni& hardware,
                       QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      own_dialog_(std::make_unique<QtFileDialogService>(this)),
      dialog_(own_dialog_.get()),
      boot_(link, hardware),
      wizard_(std::make_unique<UpgradeWizard>(state, boot_, *dialog_,
                                              static_cast<WizardView&>(*this))) {
    setObjectName("frmUpgrade");
    setWindowTitle("CORVEX SPI Upgrader");
    // Closing only hides the window, and the object stays alive for the Closed handler, which
    // still uses it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The 8-point font is set before Build_Controls, whose Bold(font()) copies start from it.
    QFont small = font();
    small.setPointSizeF(8.0);
    setFont(small);
    Build_Controls();
    // Sized only after the controls exist, using this widget's DPI.
    setFixedSize(twips::To_Pixels(this, Client_Width, true),
                 twips::To_Pixels(this, Client_Height, false));
    Connect_Controls();
}

frmUpgrade::~frmUpgrade() {
    // Members such as wizard_ are destroyed before the QWidget base deletes the children. Any
    // signal a child sends while it goes must therefore not reach the lambdas here that use those
    // members.
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void frmUpgrade::Build_Controls() {
    using namespace kit;
    const char* captions[] = {
        "Previous Version:", "Upgrade Version:", "Serial Number:", "Type Number:"};
    // Indexes 0 and 1 are the version captions down the left column; 2 and 3 are the serial and
    // type captions down the right.
    const int label_left[] = {120, 120, 3360, 3360};
    const int label_top[] = {150, 510, 150, 510};
    for (int i = 0; i < 4; ++i) {
        Label2_[i] = Label(this, Indexed("Label2", i), QString::fromLatin1(captions[i]),
                           label_left[i], label_top[i], 1740);
        Label2_[i]->setFont(Bold(font()));
    }
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.0);
    for (int i = 0; i < 2; ++i) {
        // The two version boxes sit 360 twips apart, at tops 105 and 465.
        txtVersion_[i] = Text(this, Indexed("txtVersion", i), 1860, 105 + 360 * i, 1260);
        txtVersion_[i]->setReadOnly(true);
        txtVersion_[i]->setFont(courier);
        // ClickFocus keeps them out of the Tab order while their text can still be selected with
        // the mouse.
        txtVersion_[i]->setFocusPolicy(Qt::ClickFocus);
    }
    // The serial box under its caption; the type box takes the place of the
    // hidden "Type Number:" caption.
    txtSer_Num_ = Text(this, "txtSer_Num", 3360, 105 + 240, 1860);
    // Text set later through setText is cut to these lengths as well.
    txtSer_Num_->setMaxLength(hex::Serial_Number_Length);
    txtConfig_ = Text(this, "txtConfig", 3360, 105 + 240 + 360, 1860);
    txtConfig_->setMaxLength(hex::Type_Number_Length);
    for (TextBox* box : {txtSer_Num_, txtConfig_}) {
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
    }
    // Moved up from 510 to 465 so the caption is level with the second version box, whose top is
    // 105 + 360 = 465.
    twips::Place(Label2_[1], 120, 465, 1740, Label_Height);
    // The serial caption moves to the top of the right column, centred over the serial box at 345.
    twips::Place(Label2_[2], 3360, 105, 1860, Label_Height);
    Label2_[2]->setAlignment(Qt::AlignCenter);
    Label2_[3]->hide();

    // The progress bar with its label on it, white on the dark panel.
    Progress_ = new QProgressBar(this);
    Progress_->setObjectName("Progress");
    Progress_->setTextVisible(false);
    // A range of 0 to 1000 gives the bar steps of a tenth of a percent, and Show_Progress scales
    // to it.
    Progress_->setRange(0, 1000);
    Progress_->setValue(0);
    Progress_->setStyleSheet(
        QStringLiteral("QProgressBar { background: #3a3a3a; border: 1px solid #202020; }"
                       "QProgressBar::chunk { background: #1f4f9f; }"));
    twips::Place(Progress_, 120, 1080, Client_Width - 240, 330);
    // Made a child of the bar, so it is drawn on top of it.
    lblPrgsMsg_ = new QLabel(Progress_);
    lblPrgsMsg_->setObjectName("lblPrgsMsg");
    QFont label_font(QStringLiteral("Courier New"));
    label_font.setStyleHint(QFont::TypeWriter);
    label_font.setPointSizeF(8.25);
    label_font.setBold(true);
    lblPrgsMsg_->setFont(label_font);
    lblPrgsMsg_->setAlignment(Qt::AlignCenter);
    lblPrgsMsg_->setAttribute(Qt::WA_TranslucentBackground);
    lblPrgsMsg_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Set only once, because the bar was placed above and is not resized again.
    lblPrgsMsg_->setGeometry(Progress_->rect());

    Label1_ = Label(this, "Label1", "Messages:", 120, 1500, 1560);
    Label1_->setFont(Bold(font()));
    txtUpgdMsg_ = new QTextEdit(this);
    txtUpgdMsg_->setObjectName("txtUpgdMsg");
    txtUpgdMsg_->setReadOnly(true);
    txtUpgdMsg_->setFocusPolicy(Qt::NoFocus);
    twips::Place(txtUpgdMsg_, 120, 1740, Client_Width - 240, 780);

    // Every box is named after its label (the type box's is hidden).
    for (int i = 0; i < 2; ++i) {
        Name_After_Label(*txtVersion_[i], *Label2_[i]);
    }
    Name_After_Label(*txtSer_Num_, *Label2_[2]);
    // The hidden caption still names the type box.
    Name_After_Label(*txtConfig_, *Label2_[3]);
    Name_After_Label(*txtUpgdMsg_, *Label1_);

    Upgd_Cncl_ = new QPushButton("Cancel", this);
    Upgd_Cncl_->setObjectName("Upgd_Cncl");
    twips::Place(Upgd_Cncl_, 4140, 2610, 1080, 375);
    Nxt_Prev_[0] = new QPushButton("Next", this);
    Nxt_Prev_[0]->setObjectName("Nxt_Prev_0");
    twips::Place(Nxt_Prev_[0], 2940, 2610, 1080, 375);
    Nxt_Prev_[1] = new QPushButton("Previous", this);
    Nxt_Prev_[1]->setObjectName("Nxt_Prev_1");
    twips::Place(Nxt_Prev_[1], 1740, 2610, 1080, 375);
    Nxt_Prev_[1]->hide();
    // Disabled as well as hidden, as Show_Button does, so it takes no click until it is shown.
    Nxt_Prev_[1]->setEnabled(false);
    cmdRetry_ = new QPushButton("Retry", this);
    cmdRetry_->setObjectName("cmdRetry");
    // Retry takes Next's place and starts hidden.
    twips::Place(cmdRetry_, 2940, 2610, 1080, 375);
    cmdRetry_->hide();
    for (QPushButton* button : {Nxt_Prev_[0], Nxt_Prev_[1], Upgd_Cncl_, cmdRetry_}) {
        button->setFont(Bold(font()));
        button->setAutoDefault(false);
    }
}

void frmUpgrade::Connect_Controls() {
    for (int i = 0; i < 2; ++i) {
        // i is captured by value, so each button calls the handler with its own index.
        connect(Nxt_Prev_[i], &QPushButton::clicked, this, [this, i] { Nxt_Prev_Click(i); });
    }
    connect(Upgd_Cncl_, &QPushButton::clicked, this, [this] { Upgd_Cncl_Click(); });
    connect(cmdRetry_, &QPushButton::clicked, this, [this] { Retry_Click(); });
    // Enter walks the focus from the serial box to the type box and then to Next.
    connect(txtSer_Num_, &TextBox::Enter_Pressed, this, [this] { txtConfig_->setFocus(); });
    connect(txtConfig_, &TextBox::Enter_Pressed, this, [this] { Nxt_Prev_[0]->setFocus(); });
    // The wizard gets each box's text when the box loses the focus, not on each key.
    connect(txtSer_Num_, &TextBox::Lost_Focus, this,
            [this] { wizard_->Serial_Left(txtSer_Num_->text()); });
    connect(txtConfig_, &TextBox::Lost_Focus, this,
            [this] { wizard_->Type_Left(txtConfig_->text()); });
}

// The window does not own the dialog passed here. It must not be null and must outlive its use,
// and own_dialog_ stays alive either way.
void frmUpgrade::Set_File_Dialog(FileDialogService* dialog) {
    dialog_ = dialog;
    wizard_->Set_File_Dialog(*dialog);
}

void frmUpgrade::Form_Load(QChar family_letter) {
    // The scope makes Handler_Running true while Open runs, so clicks and activation during it are
    // ignored.
    HandlerGuard::Scope scope(handlers_);
    wizard_->Open(family_letter);
}

void frmUpgrade::Nxt_Prev_Click(int index) {
    // Drops a click that arrives through event processing while another handler is running.
    if (handlers_.Handler_Running()) {
        return;
    }
    {
        HandlerGuard::Scope scope(handlers_);
        if (index == 0) {
            wizard_->Next();
        } else {
            wizard_->Previous();
        }
    }
    Hand_Over_When_Idle();
}

// Runs inside a running upgrade too: then it is the Abort.
void frmUpgrade::Upgd_Cncl_Click() {
    // There is no Handler_Running check here, so this can run nested inside a running Next; only a
    // close under way stops it.
    if (Closing()) {
        return;
    }
    {
        HandlerGuard::Scope scope(handlers_);
        wizard_->Upgd_Cncl();
    }
    Hand_Over_When_Idle();
}

void frmUpgrade::Retry_Click() {
    if (handlers_.Handler_Running()) {
        return;
    }
    {
        HandlerGuard::Scope scope(handlers_);
        wizard_->Retry();
    }
    Hand_Over_When_Idle();
}

void frmUpgrade::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activate runs each time the window becomes active, but not while a handler runs or once a
    // close has begun.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !handlers_.Handler_Running() && !Closing()) {
        wizard_->Activate();
    }
}

void frmUpgrade::closeEvent(QCloseEvent* event) {
    // A second close is accepted without marking the close or handing over again.
    if (handlers_.Closing()) {
        event->accept();
        return;
    }
    event->accept();
    handlers_.Close();
    // Set before the call so that, if a handler is still running, that handler's own
    // Hand_Over_When_Idle emits Closed after it returns.
    hand_over_pending_ = true;
    Hand_Over_When_Idle();
}

void frmUpgrade::Hand_Over_When_Idle() {
    // Emits at most once, because the flag is cleared before the signal.
    if (hand_over_pending_ && !handlers_.Handler_Running()) {
        hand_over_pending_ = false;
        emit Closed();
    }
}

void frmUpgrade::Show_Text(const QString& text, std::uint32_t colour) {
    txtUpgdMsg_->setPlainText(text);
    Set_Fore_Colour(txtUpgdMsg_, colour);
}

QPushButton* frmUpgrade::Button(WizardButton button) const {
    // Upgd_Cncl, and any value outside the listed ones, gives the Cancel button.
    switch (button) {
        case WizardButton::Next:
            return Nxt_Prev_[0];
        case WizardButton::Previous:
            return Nxt_Prev_[1];
        case WizardButton::Retry:
            return cmdRetry_;
        case WizardButton::Upgd_Cncl:
            break;
    }
    return Upgd_Cncl_;
}

// A button not shown takes no click either.
void frmUpgrade::Show_Button(WizardButton button, bool shown) {
    Button(button)->setVisible(shown);
    Button(button)->setEnabled(shown);
}

void frmUpgrade::Focus(WizardButton button) {
    Button(button)->setFocus();
}

void frmUpgrade::Show_Upgd_Caption(const QString& caption) {
    Upgd_Cncl_->setText(caption);
}

void frmUpgrade::Show_Previous_Version(const QString& version) {
    txtVersion_[0]->setText(version);
}

void frmUpgrade::Show_Upgrade_Version(const QString& version) {
    txtVersion_[1]->setText(version);
}

void frmUpgrade::Show_Serial(const QString& serial, const QString& type_number) {
    txtSer_Num_->setText(serial);
    txtConfig_->setText(type_number);
}

void frmUpgrade::Lock_Serial(bool locked) {
    txtSer_Num_->setReadOnly(locked);
    txtConfig_->setReadOnly(locked);
}

void frmUpgrade::Show_Progress(double percent, const QString& label) {
    // For example, 42.5 percent gives 425 of 1000, 120 is clamped to 100 and gives 1000, and a
    // negative value gives 0.
    Progress_->setValue(static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0) * 10.0)));
    lblPrgsMsg_->setText(label);
}

void frmUpgrade::Process_Events() {
    // Lets clicks and repaints through during long wizard work; those clicks re-enter the handlers
    // above, which is why the handlers are guarded.
    QApplication::processEvents();
}
