/*
 * Works out what the Defaults or Factory action puts into the editor's controls and, when adopt is
 * set, into the held image. A factory image for the drive's class is built first. Old drives,
 * H-class drives and the Default Parameters view show factory values. Other drives take the
 * factory image or the drive's default set, always get the class's PWM registers, and show the
 * fields their parameter block carries.
 */
#include "motor_interface/mi_defaults.h"

#include "motor_interface/mi_settings.h"

namespace {

using F = MI_Field;

// Shows a held value in a field's control.
void Show(MI_Default_Show& show, MI_Field field, int value) {
    // The Shown bit marks this field's control as one that takes the entry; fields left unmarked
    // keep what they show.
    MI_Show_Held(show.Entries, field, value);
    show.Shown.set(MI_Index(field));
}

// The rows' factory values in the given fields' controls; the direction
// shows CW.
void Show_Factory(MI_Default_Show& show, const MI_Field_Set& fields) {
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        if (fields.test(i)) {
            const auto field = static_cast<MI_Field>(i);
            // The direction shows 0 whatever its row's factory value is.
            Show(show, field, field == F::CW_CCW ? 0 : MI_Setting_Of(field).Factory);
        }
    }
}

void Show_Factory_User_ID(MI_Default_Show& show) {
    // MI_Show_Held does nothing for a text field, so the user ID text is set directly.
    show.Entries.Text_Of(F::User_ID) = MI_Factory_User_ID;
    show.Shown.set(MI_Index(F::User_ID));
}

}  // namespace

MI_Default_Show MI_Apply_Defaults(bool adopt, const MI_Drive& drive, MI_View view, bool simulated,
                                  const MI_Defaults& defaults, MI_Image& image) {
    MI_Default_Show show;
    const MI_Image factory = MI_Factory_Image(drive.Class);
    const MI_Field_Set user = MI_Block_Fields(MI_Block::User);
    if (drive.Version < MI_Version_2_0 || drive.Class == MI_Class::H || view == MI_View::Defaults) {
        if (adopt) {
            image = factory;
        }
        // The PWM values come from the factory image because MI_Put_Factory_PWM has put the
        // class's registers there.
        Show_Factory(show, user);
        for (MI_Field field : MI_PWM_Fields) {
            Show(show, field, MI_Held_Value(factory, field));
        }
        Show_Factory_User_ID(show);
        return show;
    }

    if (adopt) {
        if (drive.V3() || simulated) {
            image = factory;
        } else {
            for (std::size_t i = 0; i < MI_Field_Count; ++i) {
                if (user.test(i)) {
                    const auto field = static_cast<MI_Field>(i);
                    MI_Put_Held(image, field, MI_Held_Value(defaults, field));
                }
            }
            image.User_ID = defaults.User_ID;
            // A default set holds MSEL as read, where 0 stands for 256.
            if (image.MSEL == 0) {
                image.MSEL = 256;
            }
        }
    }
    // This runs whether or not adopt is set, so the image's PWM registers always become the
    // class's values.
    MI_Put_Factory_PWM(image, drive.Class);

    // The fields the drive's parameter block carries: the factory values,
    // or the drive's own default set on an M-class drive before 3.0.
    const MI_Field_Set carried = MI_Drive_Fields(drive);
    if (drive.Old_M()) {
        for (std::size_t i = 0; i < MI_Field_Count; ++i) {
            if (carried.test(i)) {
                const auto field = static_cast<MI_Field>(i);
                const int value = MI_Held_Value(defaults, field);
                // Same 0-to-256 mapping as for the image, so an old M-class drive never shows 0
                // microsteps.
                Show(show, field, field == F::MSEL && value == 0 ? 256 : value);
            }
        }
        return show;
    }
    Show_Factory(show, carried);
    if (drive.V3()) {
        Show_Factory_User_ID(show);
    }
    return show;
}
