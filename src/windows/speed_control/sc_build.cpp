#include "windows/speed_control/sc_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "speed_control/sc_settings.h"
#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/speed_control/sc_controls.h"

namespace sc_build {

UpDown* Spinner(QWidget* parent, const QString& name, TextBox* buddy, SC_Field field, bool v3) {
    const SC_Place& place = SC_Setting_Of(field).In(v3);
    return kit::Spinner(parent, name, buddy, place.Spin_Low, place.Spin_High);
}

QLabel* Caption(QWidget* frame, ScControls& c, int index, const char* caption, int left, int top,
                int width) {
    QLabel* label = kit::Label(frame, kit::Indexed("lblSpeedControl", index),
                               QString::fromLatin1(caption), left, top + 45, width);
    c.lblSpeedControl[index] = label;
    return label;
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
                        auto* option =
                            root->findChild<QRadioButton*>(kit::Indexed(place.Control, i));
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
                    control.Text = root->findChild<TextBox*>(name);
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
