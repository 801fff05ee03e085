/*
 * Factories that create each editor control under its parent, set its object name and caption, and
 * place it in twips through twips::Place. The shared height constants keep text boxes, labels and
 * option rows uniform. Placed does the naming and placing for every factory but Combo, which sets
 * its editing and item state before placing.
 */
#include "windows/common/control_builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "windows/common/control_kit.h"
#include "windows/common/twips_layout.h"

namespace kit {

namespace {

// Names a new control and places it, in twips.
template <class Widget>
Widget* Placed(Widget* widget, const QString& name, int left, int top, int width, int height) {
    // Returns the same widget so each factory can build, place and return in one expression.
    widget->setObjectName(name);
    twips::Place(widget, left, top, width, height);
    return widget;
}

}  // namespace

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width, int height) {
    return Placed(new QGroupBox(caption, parent), name, left, top, width, height);
}

TextBox* Text(QWidget* parent, const QString& name, int left, int top, int width,
              const QString& tooltip) {
    auto* box = Placed(new TextBox(parent), name, left, top, width, Text_Height);
    box->setToolTip(tooltip);
    return box;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top,
              int width) {
    return Placed(new QLabel(caption, parent), name, left, top, width, Label_Height);
}

ClickLabel* Unit_Label(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width) {
    // The caption is set after construction because this constructor takes only the parent; the
    // pointing cursor marks the label as clickable.
    auto* label = Placed(new ClickLabel(parent), name, left, top, width, Label_Height);
    label->setText(caption);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width) {
    return Placed(new QRadioButton(caption, parent), name, left, top, width, Option_Height);
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width) {
    return Placed(new QCheckBox(caption, parent), name, left, top, width, Option_Height);
}

QComboBox* Combo(QWidget* parent, const QString& name, int left, int top, int width,
                 const QStringList& items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    if (editable) {
        // NoInsert keeps typed text from being added to the list as a new item when Enter is
        // pressed.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    combo->addItems(items);
    // All items show at once without scrolling.
    combo->setMaxVisibleItems(items.size());
    twips::Place(combo, left, top, width, Text_Height + 15);
    return combo;
}

UpDown* Spinner(QWidget* parent, const QString& name, QLineEdit* buddy, int min, int max) {
    // The spinner takes the box's top and right edge, 240 twips wide; a box at left 1000 and width
    // 600 gives a spinner at left 1600.
    return Placed(new UpDown(buddy, min, max, parent), name,
                  twips::Left(buddy) + twips::Width(buddy), twips::Top(buddy), 240, Text_Height);
}

}  // namespace kit
