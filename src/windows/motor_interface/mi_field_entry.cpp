#include "windows/motor_interface/mi_field_entry.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/shared_state.h"
#include "motor_interface/mi_rules.h"
#include "motor_interface/mi_settings.h"
#include "windows/common/control_kit.h"
#include "windows/motor_interface/frm_motor_interface.h"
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

MiFieldEntry::MiFieldEntry(frmMotorInterface& window, const SharedState& state,
                           MiControls& controls)
    : w_(window), state_(state), c_(controls) {}

void MiFieldEntry::Check(MI_Field field) {
    if (const std::optional<bool> valid = MI_Change_Check(field, w_.Read_Entries(), state_)) {
        w_.Controller().Track_Field(field, *valid);
    }
}

void MiFieldEntry::Connect() {
    Connect_Boxes();
    Connect_Lists_And_Options();
}

void MiFieldEntry::Connect_Boxes() {
    // Each number and register box: its check on every change, Enter to the
    // field its row names; a register box takes hexadecimal digits only and
    // shows two upper-case digits once it is left.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const auto field = static_cast<MI_Field>(i);
        const MI_Setting& row = MI_Setting_Of(field);
        TextBox* box = c_.Bound.At(static_cast<int>(i)).Text;
        if ((row.Kind != MI_Kind::Number && row.Kind != MI_Kind::Hex) || box == nullptr) {
            continue;
        }
        QObject::connect(box, &QLineEdit::textChanged, &w_, [this, field] { Check(field); });
        if (row.Enter_Next != MI_Field::Count) {
            QWidget* next = c_.Marked(row.Enter_Next);
            QObject::connect(box, &TextBox::Enter_Pressed, &w_, [next] { next->setFocus(); });
        }
        if (row.Kind == MI_Kind::Hex) {
            box->Key_Filter = [](int key) { return key == 13 || Hex_Key(key); };
            QObject::connect(box, &TextBox::Lost_Focus, &w_, [box] {
                const QString text = MI_Hex_Text(box->text());
                if (text != box->text()) {
                    box->setText(text);
                }
            });
        }
    }

    QObject::connect(c_.mskUserID, &QLineEdit::textChanged, &w_,
                     [this] { w_.Controller().Track_Field(MI_Field::User_ID, true); });
    QObject::connect(c_.mskUserID, &TextBox::Lost_Focus, &w_, [this] {
        if (!w_.Closing()) {
            w_.Controller().User_ID_Left();
        }
    });
    // Enter goes on to Set only with an entry that can be written: Set would
    // be disabled under the focus by the check on leaving and hand it on to
    // Exit, where the next Space closes the editor.
    QObject::connect(c_.mskUserID, &TextBox::Enter_Pressed, &w_, [this] {
        if (w_.Controller().User_ID_Left()) {
            c_.cmdMotorInterface[1]->setFocus();
        }
    });
}

void MiFieldEntry::Connect_Lists_And_Options() {
    QObject::connect(c_.cboMSEL, &QComboBox::activated, &w_, [this] { Check(MI_Field::MSEL); });
    QObject::connect(c_.cboCLKTYP, &QComboBox::activated, &w_, [this] { Check(MI_Field::CLKTYP); });
    const MI_Field after_msel = MI_Setting_Of(MI_Field::MSEL).Enter_Next;
    c_.cboMSEL->installEventFilter(new EnterMovesFocus(c_.Marked(after_msel), c_.cboMSEL));
    for (QRadioButton* option : {c_.optHalfFull[0], c_.optHalfFull[1]}) {
        QObject::connect(option, &QRadioButton::clicked, &w_, [this] { Check(MI_Field::HLFFUL); });
    }
    for (QRadioButton* option : {c_.optCW_CCW[0], c_.optCW_CCW[1]}) {
        QObject::connect(option, &QRadioButton::clicked, &w_, [this] { Check(MI_Field::CW_CCW); });
    }
}
