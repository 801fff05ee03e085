#include "windows/speed_control/sc_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "speed_control/sc_settings.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_widgets.h"

namespace sc_build {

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

ScTextBox* Text(QWidget* parent, const QString& name, int left, int top, int width,
                const QString& tooltip) {
    auto* box = new ScTextBox(parent);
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

ScClickLabel* Unit_Label(QWidget* parent, const QString& name, const QString& caption, int left,
                         int top, int width) {
    auto* label = new ScClickLabel(parent);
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

ScUpDown* Spinner(QWidget* parent, const QString& name, ScTextBox* buddy, SC_Field field, bool v3) {
    const SC_Place& place = SC_Setting_Of(field).In(v3);
    auto* spinner = new ScUpDown(buddy, place.Spin_Low, place.Spin_High, parent);
    spinner->setObjectName(name);
    twips::Place(spinner, twips::Left(buddy) + twips::Width(buddy), twips::Top(buddy), 240,
                 Text_Height);
    return spinner;
}

void Map_Fields(const QWidget* root, ScControls& c) {
    for (const SC_Setting& setting : SC_All_Settings()) {
        for (bool v3 : {false, true}) {
            const SC_Place& place = setting.In(v3);
            if (place.Control == nullptr) {
                continue;
            }
            const QString name = QString::fromLatin1(place.Control);
            ScFieldControl& control =
                c.Fields[v3 ? 1 : 0][static_cast<std::size_t>(SC_Index(setting.Field))];
            switch (setting.Kind) {
                case SC_Kind::Option:
                    for (int i = 0;; ++i) {
                        auto* option = root->findChild<QRadioButton*>(Indexed(place.Control, i));
                        if (option == nullptr) {
                            break;
                        }
                        control.Options.push_back(option);
                    }
                    break;
                case SC_Kind::Check:
                    control.Check = root->findChild<QCheckBox*>(name);
                    break;
                case SC_Kind::List_Number:
                case SC_Kind::Typed_List:
                case SC_Kind::List_Index:
                    control.Combo = root->findChild<QComboBox*>(name);
                    break;
                default:
                    control.Text = root->findChild<ScTextBox*>(name);
                    break;
            }
            Q_ASSERT_X(control.Widget() != nullptr, "Map_Fields", place.Control);
            if (place.Tooltip != nullptr && control.Widget() != nullptr) {
                control.Widget()->setToolTip(QString::fromLatin1(place.Tooltip));
            }
        }
    }
}

}  // namespace sc_build

QWidget* ScFieldControl::Widget() const {
    if (Text != nullptr) {
        return Text;
    }
    if (Combo != nullptr) {
        return Combo;
    }
    if (Check != nullptr) {
        return Check;
    }
    return Options.empty() ? nullptr : Options.front();
}
