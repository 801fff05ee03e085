#include "motor_interface/mi_defaults.h"

#include "motor_interface/mi_settings.h"

namespace {

using F = MI_Field;

// Shows a held value in a field's control.
void Show(MI_Default_Show& show, MI_Field field, int value) {
    MI_Show_Held(show.Entries, field, value);
    show.Shown.set(MI_Index(field));
}

// The factory values in the given fields' controls; the direction shows CW.
void Show_Factory(MI_Default_Show& show, std::initializer_list<MI_Field> fields) {
    for (MI_Field field : fields) {
        Show(show, field, field == F::CW_CCW ? 0 : MI_Setting_Of(field).Factory);
    }
}

}  // namespace

MI_Default_Show MI_Apply_Defaults(bool adopt, const MI_Drive& drive, MI_View view, bool simulated,
                                  const MI_Defaults& defaults, MI_Image& image) {
    MI_Default_Show show;
    const MI_Image factory = MI_Factory_Image(drive.Class);
    if (drive.Version < MI_Version_2_0 || drive.Class == MI_Class::H || view == MI_View::Defaults) {
        if (adopt) {
            image = factory;
        }
        Show_Factory(show, {F::MRC, F::MHC, F::MSEL, F::HLFFUL, F::HCDT, F::CW_CCW, F::CLKTYP});
        for (MI_Field field : MI_PWM_Fields) {
            Show(show, field, MI_Held_Value(factory, field));
        }
        show.Entries.Text_Of(F::User_ID) = MI_Factory_User_ID;
        show.Shown.set(MI_Index(F::User_ID));
        return show;
    }

    if (adopt) {
        if (drive.V3() || simulated) {
            image = factory;
        } else {
            for (MI_Field field :
                 {F::MRC, F::MHC, F::MSEL, F::CW_CCW, F::HCDT, F::CLKTYP, F::HLFFUL}) {
                MI_Put_Held(image, field, MI_Held_Value(defaults, field));
            }
            image.User_ID = defaults.User_ID;
            if (image.MSEL == 0) {
                image.MSEL = 256;
            }
        }
    }
    MI_Put_Factory_PWM(image, drive.Class);

    if (drive.V3()) {
        Show_Factory(show, {F::MRC, F::MHC, F::MSEL, F::HCDT, F::CW_CCW, F::CLKTYP});
        show.Entries.Text_Of(F::User_ID) = MI_Factory_User_ID;
        show.Shown.set(MI_Index(F::User_ID));
    } else if (drive.Class == MI_Class::M) {
        Show(show, F::MRC, defaults.MRC);
        Show(show, F::MHC, defaults.MHC);
        Show(show, F::MSEL, defaults.MSEL == 0 ? 256 : defaults.MSEL);
        Show(show, F::CW_CCW, defaults.CW_CCW);
    } else {
        Show_Factory(show, {F::MRC, F::MHC, F::MSEL, F::CW_CCW, F::HCDT, F::CLKTYP});
    }
    return show;
}
