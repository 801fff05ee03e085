/*
 * Implements the editors' own controls: a text box that selects all on focus, turns Enter into a
 * signal and lets a filter veto keys; a label that reports left-clicks; and a spinner of two
 * auto-repeating arrow buttons that steps its buddy box. The spinner works only through the
 * buddy's text.
 */
#include "windows/common/control_kit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text_value.h"

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        // The mouse press that brought the focus would clear the selection.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) {
                selectAll();
            }
        });
    }
    emit Got_Focus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Lost_Focus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Code 0 (no text, or the character 127) skips the filter, so such keys always reach the line
    // edit.
    int code = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        code = 13;
    } else if (event->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (!event->text().isEmpty() && event->text().at(0).unicode() != 127) {
        code = event->text().at(0).unicode();
    }
    if (code == 13) {
        // Enter never reaches QLineEdit, so its own returnPressed does not fire.
        event->accept();
        emit Enter_Pressed();
        return;
    }
    if (code != 0 && Key_Filter && !Key_Filter(code)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release must fall inside the label, so dragging off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

UpDown::UpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // NoFocus keeps the focus, and its selection, in the buddy; auto-repeat keeps stepping
        // while an arrow is held.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::Up);
    connect(down_, &QToolButton::clicked, this, &UpDown::Down);
}

void UpDown::Up() {
    Step_By(1);
}
void UpDown::Down() {
    Step_By(-1);
}

void UpDown::Step_By(int delta) {
    // A disabled spinner ignores clicks; a Step function, when set, replaces the whole-number
    // stepping.
    if (!isEnabled()) {
        return;
    }
    if (Step) {
        Step(delta);
        return;
    }
    // With limits 0 and 10: "7" and Up give "8", "10" and Up stay "10", "0" and Down stay "0"; the
    // result is written as a whole number.
    double value = Round_Half_Even(Text_Value(buddy_->text())) + delta;
    value = std::clamp(value, static_cast<double>(min_), static_cast<double>(max_));
    buddy_->setText(QString::number(static_cast<long long>(value)));
}
