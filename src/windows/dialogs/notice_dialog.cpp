/*
 * Lays out the shared one-time notice: picture, wrapped text, a "Do not show this again." box and
 * OK. A derived class ticks the box from its flag once it is built. done() writes the flag back
 * from the box, whichever way the dialog closes.
 */
#include "windows/dialogs/notice_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

NoticeDialog::NoticeDialog(QWidget* owner, const QString& name, const QString& caption,
                           const QString& text)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frm") + name);
    // A fixed frame with a title and no window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(caption);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img") + name);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbl") + name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // A fixed 300-pixel width with word wrap breaks long text into lines instead of widening the
    // dialog.
    label->setFixedWidth(300);

    check_box_ = new QCheckBox(QStringLiteral("Do not show this again."), this);
    check_box_->setObjectName(QStringLiteral("chk") + name);

    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("cmd") + name);
    button->setDefault(true);
    button->setMinimumWidth(90);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(picture);
    top->addWidget(label, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(check_box_);
    bottom->addStretch(1);
    bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // The fixed size constraint holds the dialog at its layout's size hint, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

void NoticeDialog::Show_Flag(bool show_notice) {
    // The box is the inverse of the flag: a flag of true leaves it empty.
    check_box_->setChecked(!show_notice);
}

void NoticeDialog::done(int) {
    // Every way out of the notice counts as its "OK".
    Flag() = !check_box_->isChecked();
    QDialog::done(QDialog::Accepted);
}
