#include "windows/motor_interface/mi_field_entry.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/shared_state.h"
#include "motor_interface/mi_controller.h"
#include "motor_interface/mi_rules.h"
#include "motor_interface/mi_settings.h"
#include "motor_interface/mi_view.h"
#include "windows/common/control_kit.h"
#include "windows/motor_interface/mi_controls.h"

namespace {

// Enter in a list moves the focus on instead of opening it.
class EnterMovesFocus : public QObject {
  public:
    EnterMovesFocus(QWidget* target, QObject* parent) : QObject(parent), target_(target) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                target_->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* target_;
};

bool Hex_Key(int key) {
    return key == 8 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ||
           (key >= 'a' && key <= 'f');
}

}  // namespace

MiFieldEntry::MiFieldEntry(QObject& context, const MiView& view, MiController& controller,
                           const SharedState& state, MiControls& controls)
    : w_(context), view_(view), controller_(controller), state_(state), c_(controls) {}

void MiFieldEntry::Check(MI_Field field) {
    if (const std::optional<bool> valid = MI_Change_Check(field, view_.Read_Entries(), state_)) {
        controller_.Track_Field(field, *valid);
    }
}

void MiFieldEntry::Connect() {
    Connect_Boxes();
    Connect_Lists_And_Options();
}

void MiFieldEntry::Connect_Boxes() {
    // Every kept box and list: a change runs the field's check (the user ID's
    // change is always valid), a list reports what the user picks; Enter
    // moves the focus to the field the row names.
    c_.Bound.Connect(
        &w_, ListSignal::User_Choice,
        [this](int id) {
            const auto field = static_cast<MI_Field>(id);
            if (field == MI_Field::User_ID) {
                controller_.Track_Field(MI_Field::User_ID, true);
            } else {
                Check(field);
            }
        },
        [this](int id) {
            const MI_Field next = MI_Setting_Of(static_cast<MI_Field>(id)).Enter_Next;
            if (next != MI_Field::Count) {
                c_.Marked(next)->setFocus();
            }
        });
    // A register box takes hexadecimal digits only and shows two upper-case
    // digits once it is left.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        TextBox* box = c_.Bound.At(static_cast<int>(i)).Text;
        if (MI_Setting_Of(static_cast<MI_Field>(i)).Kind != MI_Kind::Hex || box == nullptr) {
            continue;
        }
        box->Key_Filter = [](int key) { return key == 13 || Hex_Key(key); };
        QObject::connect(box, &TextBox::Lost_Focus, &w_, [box] {
            const QString text = MI_Hex_Text(box->text());
            if (text != box->text()) {
                box->setText(text);
            }
        });
    }

    QObject::connect(c_.mskUserID, &TextBox::Lost_Focus, &w_, [this] {
        if (!view_.Closing()) {
            controller_.User_ID_Left();
        }
    });
    // Enter goes on to Set only with an entry that can be written: Set would
    // be disabled under the focus by the check on leaving and hand it on to
    // Exit, where the next Space closes the editor.
    QObject::connect(c_.mskUserID, &TextBox::Enter_Pressed, &w_, [this] {
        if (controller_.User_ID_Left()) {
            c_.cmdMotorInterface[1]->setFocus();
        }
    });
}

void MiFieldEntry::Connect_Lists_And_Options() {
    const MI_Field after_msel = MI_Setting_Of(MI_Field::MSEL).Enter_Next;
    c_.cboMSEL->installEventFilter(new EnterMovesFocus(c_.Marked(after_msel), c_.cboMSEL));
    for (QRadioButton* option : {c_.optHalfFull[0], c_.optHalfFull[1]}) {
        QObject::connect(option, &QRadioButton::clicked, &w_, [this] { Check(MI_Field::HLFFUL); });
    }
    for (QRadioButton* option : {c_.optCW_CCW[0], c_.optCW_CCW[1]}) {
        QObject::connect(option, &QRadioButton::clicked, &w_, [this] { Check(MI_Field::CW_CCW); });
    }
}
