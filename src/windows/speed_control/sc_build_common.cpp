// The controls both layouts share: fault, User ID, buttons, status labels.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "windows/common/control_builders.h"
#include "windows/common/control_kit.h"
#include "windows/common/twips_layout.h"
#include "windows/speed_control/sc_build.h"
#include "windows/speed_control/sc_controls.h"
#include "windows/speed_control/sc_geometry.h"

namespace sc_build {
using namespace kit;

// Every widget here is placed in twips on parent. The User ID box is handed to Keep with the same
// true flag that Field uses to select the version-3 binder.
void Build_Common(QWidget* parent, ScControls& c) {
    using namespace sc_geometry;
    c.fraFault =
        Frame(parent, "fraFault", "Fault:", Column_4, Motor_Row_Top, Fault_Width, Fault_Height);
    // The inset of 120 twips on each side makes the box 240 twips narrower than the frame; 255
    // twips from the top leaves room for the caption.
    c.txtFault = Text(c.fraFault, "txtFault", 120, 255, Fault_Width - 240);
    c.txtFault->setReadOnly(true);
    c.txtFault->setFocusPolicy(Qt::ClickFocus);

    c.fraUserID = Frame(parent, "fraUserID", "User ID:", View_Left, View_Top + View_Height + 45,
                        UserID_Width, Fault_Height);
    c.mskUserID = Text(c.fraUserID, "mskUserID", 120, 255, 735);
    // The User ID is at most three characters.
    c.mskUserID->setMaxLength(3);
    FieldControls user_id;
    user_id.Text = c.mskUserID;
    Keep(c, SC_Field::User_ID, true, user_id);

    const char* captions[] = {"&Defaults", "&Set", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), parent);
        button->setObjectName(Indexed("cmdSpeedControl", i));
        button->setAutoDefault(false);
        // Buttons sit in a row with 60-twip gaps starting at 120; for example, i = 2 gives a left
        // of 120 + 2 × (Button_Width + 60). Their tops leave 120 twips under the buttons in the
        // plain window height.
        twips::Place(button, 120 + (Button_Width + 60) * i, Height_Plain - (Button_Height + 120),
                     Button_Width, Button_Height);
        c.cmdSpeedControl[i] = button;
    }
    // Read back after the loop so the status and diagnostics labels line up with the placed
    // buttons.
    const int button_top = twips::Top(c.cmdSpeedControl[0]);
    c.lblCommunications = Label(parent, "lblCommunications", "Connected - LPT1", Status_Left,
                                button_top + 60, Status_Width);
    c.lblCommunications->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.lblLabels = Label(parent, "lblLabels", QString(), Diagnostics_Left,
                        button_top - Diagnostics_Above_Buttons, Diagnostics_Width);
    c.lblAD_RawCts = Label(parent, "lblAD_RawCts", QString(), Diagnostics_Left, button_top + 240,
                           Diagnostics_Width);
    // Both diagnostics labels start hidden; Form_Load decides whether to show them.
    c.lblLabels->hide();
    c.lblAD_RawCts->hide();
}

}  // namespace sc_build
