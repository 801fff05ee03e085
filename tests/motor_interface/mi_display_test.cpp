/*
 * Checks the Motor Interface editor's display rules, each worked out from a drive's class and
 * firmware version. They cover which microstep counts the list offers, which view menus and
 * captions appear, and whether direction controls show. They also cover where frames sit, how tall
 * the window is, and what the Defaults action puts into the controls and the image. Each test
 * builds drives with the fixture's Drive helper and compares the returned structs field by field,
 * so no device or link is involved.
 */
#include "motor_interface/mi_display.h"

#include <gtest/gtest.h>

#include "core/colours.h"
#include "core/options.h"
#include "mi_fixture.h"
#include "motor_interface/mi_defaults.h"

namespace {

using C = MI_Class;
using F = MI_Field;

TEST(MiDisplay, MicrostepListByClassAndFirmware) {
    // The M-class list below 3.0 has 14 counts. From 3.0, and for L-class at any version checked
    // here, it grows to 20 with 1, 100, 108, 127, 180 and 200 added.
    const std::vector<int> basic = {2, 4, 5, 8, 10, 16, 25, 32, 50, 64, 125, 128, 250, 256};
    const std::vector<int> more = {1,  2,   4,   5,   8,   10,  16,  25,  32,  50,
                                   64, 100, 108, 125, 127, 128, 180, 200, 250, 256};
    EXPECT_EQ(MI_MSEL_List(Drive(C::M, 2.5f)), basic);
    EXPECT_EQ(MI_MSEL_List(Drive(C::M, 3.0f)), more);
    EXPECT_EQ(MI_MSEL_List(Drive(C::L, 1.0f)), more);

    // 256 is the last of the 14 counts, so the selected index is 13.
    const MI_MSEL_Items usual = MI_MSEL_Items_For(Drive(C::M, 2.5f), 256);
    EXPECT_EQ(usual.Items.size(), 14);
    EXPECT_EQ(usual.Selected, 13);
    // A count not on the list is inserted in ascending place, marked "(unusual)" and selected.
    // Here 7 lands right after 5, making 15 items.
    const MI_MSEL_Items odd = MI_MSEL_Items_For(Drive(C::M, 2.5f), 7);
    EXPECT_EQ(odd.Items.size(), 15);
    EXPECT_EQ(odd.Items.at(odd.Selected), "7 (unusual)");
    EXPECT_EQ(odd.Items.at(odd.Selected - 1), "5");
}

TEST(MiDisplay, ViewMenus) {
    struct Case {
        MI_Class drive_class;
        float version;
        bool pwm, factory;
        bool menu, motor, defaults;
    };
    // By these cases, the Defaults menu needs Factory_Mode and appears for M 2.0 and L 1.5 but not
    // for M 3.0. The PWM option opens the Motor view for M 2.0 and 3.0 and for L. M 1.5 and H 3.0
    // get no menu at all, whatever the options.
    const Case cases[] = {
        {C::M, 2.0f, false, false, false, false, false},
        {C::M, 2.0f, true, false, true, true, false},
        {C::M, 2.0f, false, true, true, false, true},
        {C::M, 3.0f, true, true, true, true, false},
        {C::M, 1.5f, true, true, false, false, false},
        {C::L, 1.5f, true, true, true, true, true},
        {C::H, 3.0f, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        Options options;
        options.Show_PWM_View = c.pwm;
        options.Factory_Mode = c.factory;
        const MI_View_Menus menus = MI_View_Menus_For(Drive(c.drive_class, c.version), options);
        EXPECT_EQ(menus.Menu, c.menu) << c.version;
        EXPECT_EQ(menus.Motor, c.motor) << c.version;
        EXPECT_EQ(menus.Defaults, c.defaults) << c.version;
    }
}

TEST(MiDisplay, Captions) {
    struct Case {
        MI_Class drive_class;
        float version;
        MI_View view;
        const char* frame;
        const char* button;
    };
    // The text after the version appears for M from 2.0 and L from 2.5, never for H, M 1.9 or L
    // 2.0. Only the M 3.0 User view turns the button into "Factory", and the Defaults view renames
    // the frame to "Default".
    const Case cases[] = {
        {C::H, 3.0f, MI_View::User, "Motor Interface (v9.9.99) Settings:", "Defaults"},
        {C::M, 1.9f, MI_View::User, "Motor Interface (v9.9.99) Settings:", "Defaults"},
        {C::L, 2.0f, MI_View::User, "Motor Interface (v9.9.99) Settings:", "Defaults"},
        {C::L, 2.5f, MI_View::User, "Motor Interface (v9.9.99 XYZ) Settings:", "Defaults"},
        {C::M, 2.0f, MI_View::User, "Motor Interface (v9.9.99 XYZ) Settings:", "Defaults"},
        {C::M, 3.0f, MI_View::User, "Motor Interface (v9.9.99 XYZ) Settings:", "Factory"},
        {C::M, 2.5f, MI_View::Defaults, "Default (v9.9.99 XYZ) Settings:", "Defaults"},
    };
    for (const Case& c : cases) {
        const MI_Captions captions =
            MI_Captions_For(Drive(c.drive_class, c.version), "9.9.99", "XYZ", c.view);
        EXPECT_EQ(captions.Frame, c.frame) << c.version;
        EXPECT_EQ(captions.Defaults_Button, c.button) << c.version;
    }
}

TEST(MiDisplay, DirectionControlsByTenfoldVersion) {
    // Only these sample versions are checked. M and L hide the direction controls at 1.0, 1.2 and
    // 2.0, while H shows them at each. M shows them at 1.1, 1.3, 2.1, 2.5 and 3.0, so the rule is
    // not a plain version threshold.
    for (float v : {1.0f, 1.2f, 2.0f}) {
        EXPECT_FALSE(MI_Direction_Shown(Drive(C::M, v))) << v;
        EXPECT_FALSE(MI_Direction_Shown(Drive(C::L, v))) << v;
        EXPECT_TRUE(MI_Direction_Shown(Drive(C::H, v))) << v;
    }
    for (float v : {1.1f, 1.3f, 2.1f, 2.5f, 3.0f}) {
        EXPECT_TRUE(MI_Direction_Shown(Drive(C::M, v))) << v;
    }
}

TEST(MiDisplay, FramesAndWindowHeight) {
    // M 2.0 keeps the fault frame but has no clock type, delay-time box, user ID or direction
    // controls, and its window is the tallest here at 3120.
    const MI_Frames m20 = MI_Frames_For(Drive(C::M, 2.0f), MI_View::User);
    EXPECT_TRUE(m20.Fault);
    EXPECT_FALSE(m20.Clock_Type);
    EXPECT_FALSE(m20.Shown.test(MI_Index(MI_Field::HCDT)));
    EXPECT_FALSE(m20.User_ID);
    EXPECT_FALSE(m20.Direction);
    EXPECT_EQ(m20.MSEL_Top, 525);
    EXPECT_EQ(m20.Height, 3120);

    // M 1.2 drops the fault frame, and its window is 480 shorter than M 2.0's.
    const MI_Frames m12 = MI_Frames_For(Drive(C::M, 1.2f), MI_View::User);
    EXPECT_FALSE(m12.Fault);
    EXPECT_EQ(m12.Height, 2640);
    EXPECT_EQ(m12.Buttons_Top, 1590);
    EXPECT_EQ(m12.Status_Top, 1650);
    EXPECT_EQ(m12.Delay_Counts_Top, 1450);

    // From 3.0 the clock type, delay time and user ID appear, and the microstep frame moves up
    // from 525 to 315. The status line stays 60 below the buttons, as on M 1.2.
    const MI_Frames m30 = MI_Frames_For(Drive(C::M, 3.0f), MI_View::User);
    EXPECT_TRUE(m30.User_ID);
    EXPECT_TRUE(m30.Clock_Type);
    EXPECT_TRUE(m30.Shown.test(MI_Index(MI_Field::HCDT)));
    EXPECT_EQ(m30.MSEL_Top, 315);
    EXPECT_EQ(m30.Buttons_Top, 2070);
    EXPECT_EQ(m30.Status_Top, 2130);
    EXPECT_EQ(m30.Delay_Counts_Top, 1500);

    // H-class has no microstep frame but shows the delay time and the direction controls.
    const MI_Frames h20 = MI_Frames_For(Drive(C::H, 2.0f), MI_View::User);
    EXPECT_FALSE(h20.MSEL);
    EXPECT_TRUE(h20.Shown.test(MI_Index(MI_Field::HCDT)));
    EXPECT_TRUE(h20.Direction);
    EXPECT_EQ(h20.Height, 2640);

    // The Motor view of L 3.0 replaces the settings frame with the PWM frame while keeping the
    // fault frame.
    const MI_Frames pwm = MI_Frames_For(Drive(C::L, 3.0f), MI_View::Motor);
    EXPECT_TRUE(pwm.PWM);
    EXPECT_FALSE(pwm.Settings);
    EXPECT_TRUE(pwm.Fault);

    EXPECT_TRUE(MI_Frames_For(Drive(C::M, 2.5f), MI_View::Defaults).User_ID);
    // Fault code 0 is shown in dark green and code 3 in dark red.
    EXPECT_EQ(MI_Fault_Colour(0), colour::Dark_Green);
    EXPECT_EQ(MI_Fault_Colour(3), colour::Dark_Red);
}

TEST(MiDefaults, WhatTheControlsShowAndTheImageBecomes) {
    MI_Defaults m_defaults;
    m_defaults.MRC = 40;
    m_defaults.MHC = 9;
    m_defaults.MSEL = 0;
    m_defaults.CW_CCW = 1;
    m_defaults.HCDT = 500;
    m_defaults.User_ID = "";

    // Factory values everywhere: H-class, below 2.0, the Default view.
    for (const MI_Drive drive : {Drive(C::H, 3.0f), Drive(C::M, 1.5f)}) {
        MI_Image image;
        // With the first argument true, the image becomes the class's factory image and every
        // field is shown. The controls carry factory texts and ignore m_defaults' MRC of 40.
        const MI_Default_Show show =
            MI_Apply_Defaults(true, drive, MI_View::User, false, m_defaults, image);
        EXPECT_EQ(image, MI_Factory_Image(drive.Class));
        EXPECT_EQ(show.Shown.count(), MI_Field_Count);
        EXPECT_EQ(show.Entries.Text_Of(F::MRC), "25");
        EXPECT_EQ(show.Entries.Text_Of(F::MSEL), "256");
        EXPECT_EQ(show.Entries.Index_Of(F::HLFFUL), 1) << "Full Step";
        EXPECT_EQ(show.Entries.Index_Of(F::CW_CCW), 0) << "CW";
        EXPECT_EQ(show.Entries.Text_Of(F::User_ID), "KVL");
    }
    MI_Image h_image;
    // With the first argument false, the controls still show factory values, PWM texts written in
    // hex such as "AA", but the image stays default-constructed.
    const MI_Default_Show h =
        MI_Apply_Defaults(false, Drive(C::H, 3.0f), MI_View::User, false, m_defaults, h_image);
    EXPECT_EQ(h.Entries.Text_Of(F::PWMMSK), "AA");
    EXPECT_EQ(h.Entries.Text_Of(F::PWMCTL), "20");
    EXPECT_EQ(h_image, MI_Image{}) << "not adopted";

    // M-class 2.x: the drive's default set, shown and adopted.
    MI_Image image;
    // M 2.5 takes m_defaults: MRC 40 and MHC 9 come from it, and MSEL 0 is shown and adopted as
    // 256. PWMMSK comes out as 0x66, and only four fields are shown.
    MI_Default_Show show =
        MI_Apply_Defaults(true, Drive(C::M, 2.5f), MI_View::User, false, m_defaults, image);
    EXPECT_EQ(image.MRC, 40);
    EXPECT_EQ(image.MSEL, 256);
    EXPECT_EQ(image.CW_CCW, 1);
    EXPECT_EQ(image.PWMMSK, 0x66);
    EXPECT_EQ(show.Shown, MI_Fields({F::MRC, F::MHC, F::MSEL, F::CW_CCW}));
    EXPECT_EQ(show.Entries.Text_Of(F::MHC), "9");
    EXPECT_EQ(show.Entries.Text_Of(F::MSEL), "256");
    EXPECT_EQ(show.Entries.Index_Of(F::CW_CCW), 1) << "CCW";

    // Simulated or from 3.0: factory values adopted; the PWM boxes keep theirs.
    image = MI_Image{};
    // Setting the fourth argument to true moves M 2.5 to the factory image as well.
    show = MI_Apply_Defaults(true, Drive(C::M, 2.5f), MI_View::User, true, m_defaults, image);
    EXPECT_EQ(image, MI_Factory_Image(C::M));
    image = MI_Image{};
    // L 3.0 adopts its factory image and hides the PWM mask field.
    show = MI_Apply_Defaults(true, Drive(C::L, 3.0f), MI_View::User, false, m_defaults, image);
    EXPECT_EQ(image, MI_Factory_Image(C::L));
    EXPECT_FALSE(show.Shown.test(MI_Index(F::PWMMSK)));
    EXPECT_EQ(show.Entries.Text_Of(F::User_ID), "KVL");

    // L-class below 3.0 shows its fixed values.
    show = MI_Apply_Defaults(false, Drive(C::L, 2.5f), MI_View::User, false, m_defaults, image);
    EXPECT_EQ(show.Entries.Text_Of(F::MRC), "25");
    EXPECT_EQ(show.Entries.Text_Of(F::HCDT), "500");
    EXPECT_EQ(show.Entries.Index_Of(F::CW_CCW), 0);
}

}  // namespace
