#include "windows/common/control_builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "windows/common/control_kit.h"
#include "windows/common/twips_layout.h"

namespace kit {

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width, int height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    twips::Place(frame, left, top, width, height);
    return frame;
}

TextBox* Text(QWidget* parent, const QString& name, int left, int top, int width,
              const QString& tooltip) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->setToolTip(tooltip);
    twips::Place(box, left, top, width, Text_Height);
    return box;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top,
              int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    twips::Place(label, left, top, width, Label_Height);
    return label;
}

ClickLabel* Unit_Label(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width) {
    auto* label = new ClickLabel(parent);
    label->setText(caption);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    twips::Place(label, left, top, width, Label_Height);
    return label;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    twips::Place(option, left, top, width, Option_Height);
    return option;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                 int width) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    twips::Place(check, left, top, width, Option_Height);
    return check;
}

QComboBox* Combo(QWidget* parent, const QString& name, int left, int top, int width,
                 const QStringList& items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    combo->addItems(items);
    combo->setMaxVisibleItems(items.size());
    twips::Place(combo, left, top, width, Text_Height + 15);
    return combo;
}

UpDown* Spinner(QWidget* parent, const QString& name, QLineEdit* buddy, int min, int max) {
    auto* spinner = new UpDown(buddy, min, max, parent);
    spinner->setObjectName(name);
    twips::Place(spinner, twips::Left(buddy) + twips::Width(buddy), twips::Top(buddy), 240,
                 Text_Height);
    return spinner;
}

}  // namespace kit
