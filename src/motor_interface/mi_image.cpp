/*
 * Maps type letters and stored drive-type numbers to classes, and gives access to an image's
 * fields through each settings row's member pointer. It also builds the factory image of a class,
 * where the class's PWM registers override the rows' factory values.
 */
#include "motor_interface/mi_image.h"

#include "motor_interface/mi_settings.h"

std::optional<MI_Class> MI_Class_Of_Letter(int letter) {
    switch (letter) {
        case 'M':
            return MI_Class::M;
        case 'L':
            return MI_Class::L;
        case 'H':
        case 'l':
        case 'h':
            return MI_Class::H;
        default:
            return std::nullopt;
    }
}

MI_Class MI_Class_Of(int drive_type) {
    switch (drive_type) {
        // The numbers match the enum's values; every other number, 2 and 0 included, counts as
        // M-class.
        case 3:
            return MI_Class::H;
        case 5:
            return MI_Class::L;
        default:
            return MI_Class::M;
    }
}

int MI_Held_Value(const MI_Image& image, MI_Field field) {
    const auto member = MI_Setting_Of(field).Member;
    // A row without a member, such as the user ID, reads as 0 and ignores writes.
    return member != nullptr ? image.*member : 0;
}

void MI_Put_Held(MI_Image& image, MI_Field field, int value) {
    const auto member = MI_Setting_Of(field).Member;
    if (member != nullptr) {
        image.*member = value;
    }
}

void MI_Put_Factory_PWM(MI_Image& image, MI_Class drive_class) {
    const bool m_class = drive_class == MI_Class::M;
    // L-class and H-class drives share one register set; M-class drives have their own.
    image.PWMMSK = m_class ? 0x66 : 0xAA;
    image.PWMPER = m_class ? 0x5A : 0x5F;
    image.PWMSFRQ = m_class ? 0xAA : 0x0A;
    image.PWMCTL = m_class ? 0x22 : 0x20;
}

MI_Image MI_Factory_Image(MI_Class drive_class) {
    MI_Image image;
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        MI_Put_Held(image, row.Id, row.Factory);
    }
    // Applied after the rows, so the class's PWM values replace whatever factory values the PWM
    // rows hold.
    MI_Put_Factory_PWM(image, drive_class);
    image.User_ID = MI_Factory_User_ID;
    return image;
}
