/*
 * A fixed-size modal dialog with one line edit for the parallel port's base address, laid out in
 * twips that are converted with the screen's DPI. Key presses on the edit pass through
 * eventFilter, which lets control keys through, drops characters that Filter_Address_Key rejects,
 * and sends again those it changes. However the dialog ends, done parses the edit's text back into
 * LPT_Base and hands the current LPT_Base to Parse_Port_Address along with it.
 */
#include "windows/connection/frm_non_standard_lpt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/link_state.h"
#include "core/twips.h"
#include "spi/port_address.h"

frmNonStandardLPT::frmNonStandardLPT(LinkState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      lblPortAddress_(new QLabel(QStringLiteral("LPT Port Address:"), this)),
      txtPortAddress_(new QLineEdit(this)),
      cmdPortAddress_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmNonStandardLPT"));
    setWindowTitle(QStringLiteral("Non-Standard LPT"));
    setModal(true);

    lblPortAddress_->setObjectName(QStringLiteral("lblPortAddress"));
    txtPortAddress_->setObjectName(QStringLiteral("txtPortAddress"));
    cmdPortAddress_->setObjectName(QStringLiteral("cmdPortAddress"));

    // A dialog without a screen yet assumes 96 dpi.
    const double dpi = screen() != nullptr ? screen()->logicalDotsPerInchX() : 96.0;
    const auto px = [dpi](double twips) { return Twips_To_Pixels(twips, dpi); };
    lblPortAddress_->setGeometry(px(120), px(180), px(1920), px(285));
    lblPortAddress_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPortAddress_->setGeometry(px(2160), px(150), px(900), px(345));
    cmdPortAddress_->setGeometry(px(1155), px(660), px(975), px(375));
    setFixedSize(px(3285), px(1215));

    txtPortAddress_->setAlignment(Qt::AlignCenter);
    // Four hexadecimal digits reach at most FFFF, the largest 16-bit address.
    txtPortAddress_->setMaxLength(4);
    txtPortAddress_->setToolTip(QStringLiteral("Enter LPT Port Address as a Hexadecimal Number"));
    // Only typed characters are filtered; pasting and dropping stay out too.
    txtPortAddress_->setContextMenuPolicy(Qt::NoContextMenu);
    txtPortAddress_->setAcceptDrops(false);
    txtPortAddress_->installEventFilter(this);
    // The edit opens showing the current address.
    txtPortAddress_->setText(Port_Address_Text(state_.LPT_Base));

    cmdPortAddress_->setDefault(true);
    cmdPortAddress_->setAutoDefault(true);
    connect(cmdPortAddress_, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(txtPortAddress_, cmdPortAddress_);
    txtPortAddress_->setFocus();
}

bool frmNonStandardLPT::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtPortAddress_) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // After a mouse click has placed the cursor, so the selection stays.
        QTimer::singleShot(0, txtPortAddress_, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        return false;  // the default button
    }
    if (key->key() == Qt::Key_Delete) {
        return false;  // not a typed character, though X11 gives it the text DEL
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        return false;  // cursor keys and Delete are not typed characters
    }
    // Text of more than one character is dropped whole, because the filter judges a single
    // character.
    if (text.size() != 1) {
        return true;
    }
    const auto accepted = Filter_Address_Key(text.at(0));
    if (!accepted) {
        return true;
    }
    // When the filter returns a different character, a new key press carrying that character is
    // sent to the edit and the original is swallowed. The new event passes through this filter
    // again.
    if (*accepted != text.at(0)) {
        QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(*accepted));
        QCoreApplication::sendEvent(txtPortAddress_, &upper);
        return true;
    }
    return false;
}

void frmNonStandardLPT::done(int result) {
    // done runs for OK, Escape and any other close, so the typed address is stored even when the
    // dialog is rejected.
    state_.LPT_Base = Parse_Port_Address(txtPortAddress_->text(), state_.LPT_Base);
    QDialog::done(result);
}
