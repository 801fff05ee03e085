/*
 * Places widgets in twips, keeping each widget's twips rectangle in dynamic properties and turning
 * it into pixels with the widget's logical DPI. It also provides three small controls. ScTextBox
 * selects its text on focus, turns Enter into Enter_Pressed and passes other typed characters
 * through Key_Filter. ScClickLabel emits Clicked on a left release inside it. ScUpDown steps its
 * buddy text box by one or hands the step to Step.
 */
#include "windows/speed_control/sc_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text_value.h"
#include "core/twips.h"

namespace twips {
namespace {
// A property never set reads as 0, so a widget that was only moved, never placed, gets a zero
// width and height.
int Property(const QWidget* widget, const char* name) {
    return widget->property(name).toInt();
}

void Apply(QWidget* widget) {
    const double dpi_x = widget->logicalDpiX();
    const double dpi_y = widget->logicalDpiY();
    const int left = Property(widget, "twips_left");
    const int top = Property(widget, "twips_top");
    const int x = Twips_To_Pixels(left, dpi_x);
    const int y = Twips_To_Pixels(top, dpi_y);
    // Right and bottom edges are converted on their own so that neighbours
    // that touch in twips touch in pixels too.
    const int w = Twips_To_Pixels(left + Property(widget, "twips_width"), dpi_x) - x;
    const int h = Twips_To_Pixels(top + Property(widget, "twips_height"), dpi_y) - y;
    widget->setGeometry(x, y, w, h);
}
}  // namespace

void Place(QWidget* widget, int left, int top, int width, int height) {
    // All four are stored before Apply, which reads them back from the properties.
    widget->setProperty("twips_left", left);
    widget->setProperty("twips_top", top);
    widget->setProperty("twips_width", width);
    widget->setProperty("twips_height", height);
    Apply(widget);
}

// Width and height stay as last placed.
void Move(QWidget* widget, int left, int top) {
    widget->setProperty("twips_left", left);
    widget->setProperty("twips_top", top);
    Apply(widget);
}

// Keeps the stored left and the stored size.
void Set_Top(QWidget* widget, int top) {
    Move(widget, Left(widget), top);
}

int Left(const QWidget* widget) {
    return Property(widget, "twips_left");
}
int Top(const QWidget* widget) {
    return Property(widget, "twips_top");
}
int Width(const QWidget* widget) {
    return Property(widget, "twips_width");
}
int Height(const QWidget* widget) {
    return Property(widget, "twips_height");
}

// Uses the DPI of the chosen axis, which can differ from the other axis.
int To_Pixels(const QWidget* widget, int value, bool horizontal) {
    return Twips_To_Pixels(value, horizontal ? widget->logicalDpiX() : widget->logicalDpiY());
}
}  // namespace twips

ScTextBox::ScTextBox(QWidget* parent) : QLineEdit(parent) {}

void ScTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Selecting here covers focus that arrives from the keyboard; the mouse case needs the
    // deferred call below.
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

void ScTextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Lost_Focus();
}

void ScTextBox::keyPressEvent(QKeyEvent* event) {
    // code stays 0 for keys that type nothing, such as the arrows, and those always reach
    // QLineEdit unfiltered.
    int code = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        code = 13;
    } else if (event->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (!event->text().isEmpty() && event->text().at(0).unicode() != 127) {
        code = event->text().at(0).unicode();
    }
    if (code == 13) {
        // Enter never reaches QLineEdit, so QLineEdit's own returnPressed is not emitted;
        // Enter_Pressed takes its place.
        event->accept();
        emit Enter_Pressed();
        return;
    }
    // With no Key_Filter set, every key passes.
    if (code != 0 && Key_Filter && !Key_Filter(code)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ScClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after the press was dragged off it, is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

ScUpDown::ScUpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // The arrows never take the focus, so the buddy box keeps it while stepping.
        button->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow repeats its clicked signal, one step per click.
        button->setAutoRepeat(true);
        // Ignored lets the layout split the widget's height between the two arrows whatever their
        // size hints say.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, &ScUpDown::Up);
    connect(down_, &QToolButton::clicked, this, &ScUpDown::Down);
}

void ScUpDown::Up() {
    Step_By(1);
}
void ScUpDown::Down() {
    Step_By(-1);
}

void ScUpDown::Step_By(int delta) {
    // A disabled spinner ignores steps, including those from Up and Down called directly.
    if (!isEnabled()) {
        return;
    }
    if (Step) {
        Step(delta);
        return;
    }
    // The stepped value is clamped to the limits: with max 10 and the box at 10, Up gives 11 and
    // the box stays at 10.
    double value = Round_Half_Even(Text_Value(buddy_->text())) + delta;
    value = std::clamp(value, static_cast<double>(min_), static_cast<double>(max_));
    buddy_->setText(QString::number(static_cast<long long>(value)));
}
