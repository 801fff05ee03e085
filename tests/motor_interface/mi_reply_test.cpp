/*
 * Checks how a raw reply buffer becomes editor values. MI_Reply_Layout_Of decides, for a class,
 * version and view, whether the reply holds a setting block, the PWM registers or fixed defaults,
 * and where the block and fault byte sit. MI_Decode_Reply reads the values and fault code through
 * that layout, and MI_Take_Decoded copies them into an image. MI_Take_Read then takes the user ID
 * and, on some full reads, fills the default set. Buffers are built with the fixture's Reply,
 * which writes from cell 1 on, and the last test closes the loop with MI_Simulate_Reply.
 */
#include "motor_interface/mi_reply.h"

#include <gtest/gtest.h>

#include "mi_fixture.h"
#include "motor_interface/mi_simulate.h"

namespace {

using C = MI_Class;
using F = MI_Field;

TEST(MiReply, MClassAt25HoldsUserIdUserBlockDefaultsAndFault) {
    // Cells 1 to 3 hold the letter and version, and cells 4 to 6 the user ID. The user block at
    // base 3 starts with MRC at cell 7, a default block at base 7 starts at cell 11, and the fault
    // byte is cell 15.
    const auto rx = Reply({'M', 0x25, 0x00, 'A', 'B', 'C', 30, 6, 0, 1, 25, 5, 128, 0, 0x11});
    const MI_Drive drive = Drive(C::M, 2.5f);
    MI_Image image;
    image.HCDT = 777;
    MI_Defaults defaults;
    defaults.HLFFUL = 1;

    // MSEL cell 9 holds 0, which is decoded as 256; CW_CCW comes from cell 10.
    const MI_Decoded user = MI_Decode_Reply(rx, drive, MI_View::User, defaults);
    MI_Take_Decoded(image, user);
    MI_Take_Read(rx, drive, true, MI_View::User, image, defaults);
    EXPECT_EQ(image.User_ID, "ABC");
    EXPECT_EQ(image.MRC, 30);
    EXPECT_EQ(image.MHC, 6);
    EXPECT_EQ(image.MSEL, 256);
    EXPECT_EQ(image.CW_CCW, 1);
    EXPECT_EQ(image.HCDT, 777) << "no delay time below 3.0";
    EXPECT_FALSE(user.Fields.test(MI_Index(F::HCDT)));
    EXPECT_FALSE(user.Fields.test(MI_Index(F::CLKTYP)));
    EXPECT_EQ(user.Fault_Code, 0x11);

    // The default set of a 2.x read: MSEL held as read, fixed delay time and
    // clock type, no user ID, the step mode kept.
    EXPECT_EQ(defaults.MRC, 25);
    EXPECT_EQ(defaults.MHC, 5);
    EXPECT_EQ(defaults.MSEL, 128);
    EXPECT_EQ(defaults.CW_CCW, 0);
    EXPECT_EQ(defaults.HCDT, 500);
    EXPECT_EQ(defaults.CLKTYP, 0);
    EXPECT_EQ(defaults.User_ID, "");
    EXPECT_EQ(defaults.HLFFUL, 1);

    // In the Defaults view the block base moves to 7, so MRC comes from cell 11 (25) and MSEL from
    // cell 13 (128), while the fault byte stays at cell 15.
    const MI_Decoded shown = MI_Decode_Reply(rx, drive, MI_View::Defaults, defaults);
    EXPECT_EQ(shown.Layout.Block_Base, 7);
    EXPECT_EQ(shown.Values.MRC, 25);
    EXPECT_EQ(shown.Values.MSEL, 128);
    EXPECT_EQ(shown.Fault_Code, 0x11);
}

TEST(MiReply, LayoutsOfEveryClassAndVersion) {
    struct Case {
        const char* name;
        MI_Class drive_class;
        float version;
        MI_View view;
        int base;  // block base; -1 the PWM registers
        std::optional<int> fault;
    };
    // Base 3 belongs to layouts carrying a user ID in cells 4 to 6. Fault positions vary by class
    // and version, and M 1.2, H 2.0 and the L 2.0 PWM view have none. The Motor view of M 2.5
    // falls back to the user block.
    const Case cases[] = {
        {"M 1.2", C::M, 1.2f, MI_View::User, 0, std::nullopt},
        {"M 2.0", C::M, 2.0f, MI_View::User, 3, 15},
        {"M 3.0", C::M, 3.0f, MI_View::User, 3, 14},
        {"L 2.0", C::L, 2.0f, MI_View::User, 0, 11},
        {"L 3.0", C::L, 3.0f, MI_View::User, 3, 14},
        {"H 2.0", C::H, 2.0f, MI_View::User, 0, std::nullopt},
        {"H 2.1", C::H, 2.1f, MI_View::User, 0, 10},
        {"M 2.5 defaults", C::M, 2.5f, MI_View::Defaults, 7, 15},
        {"M 3.0 PWM", C::M, 3.0f, MI_View::Motor, -1, 8},
        {"L 2.0 PWM", C::L, 2.0f, MI_View::Motor, -1, std::nullopt},
        {"M 2.5 PWM: the user block", C::M, 2.5f, MI_View::Motor, 3, 15},
    };
    for (const Case& c : cases) {
        const MI_Reply_Layout layout = MI_Reply_Layout_Of(Drive(c.drive_class, c.version), c.view);
        if (c.base < 0) {
            EXPECT_EQ(layout.What, MI_Reply_Layout::Kind::PWM) << c.name;
        } else {
            EXPECT_EQ(layout.What, MI_Reply_Layout::Kind::Block) << c.name;
            EXPECT_EQ(layout.Block_Base, c.base) << c.name;
        }
        EXPECT_EQ(layout.Fault_Pos, c.fault) << c.name;
    }
}

TEST(MiReply, PwmViewOfAnOldMClassKeepsTheCurrents) {
    // With the block at base 3, MRC 30 and MHC 6 sit in cells 7 and 8, and MSEL 8 in cell 9.
    const auto rx = Reply({'M', 0x25, 0x00, 'A', 'B', 'C', 30, 6, 8, 0, 25, 5, 0, 0, 0});
    MI_Image image;
    image.MRC = 40;
    image.MHC = 9;
    image.User_ID = "OLD";
    const MI_Drive drive = Drive(C::M, 2.5f);
    MI_Defaults defaults;
    MI_Take_Decoded(image, MI_Decode_Reply(rx, drive, MI_View::Motor, defaults));
    MI_Take_Read(rx, drive, true, MI_View::Motor, image, defaults);
    // The Motor view of M 2.5 takes the microstep count from the user block but keeps the image's
    // currents.
    EXPECT_EQ(image.MRC, 40);
    EXPECT_EQ(image.MHC, 9);
    EXPECT_EQ(image.MSEL, 8);
    EXPECT_EQ(image.User_ID, "OLD") << "the PWM view takes no user ID";
}

TEST(MiReply, UserIdRules) {
    struct Case {
        const char* name;
        MI_Class drive_class;
        float version;
        std::vector<int> id_bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"three spaces are no ID", C::M, 2.0f, {' ', ' ', ' '}, ""},
        {"M from 2.0", C::M, 2.0f, {'X', '1', '#'}, "X1#"},
        {"L from 3.0", C::L, 3.0f, {'X', '1', '#'}, "X1#"},
        {"L below 3.0 carries none", C::L, 2.5f, {'X', '1', '#'}, "KEPT"},
        {"M below 2.0 carries none", C::M, 1.9f, {'X', '1', '#'}, "KEPT"},
        {"H never", C::H, 3.0f, {'X', '1', '#'}, "KEPT"},
    };
    for (const Case& c : cases) {
        // Cell 1 stays 'M' in every case; the class under test is given by the drive argument, and
        // only cells 4 to 6 vary.
        auto rx = Reply({'M', 0, 0});
        for (int k = 0; k < 3; ++k) {
            rx[static_cast<std::size_t>(4 + k)] = c.id_bytes[static_cast<std::size_t>(k)];
        }
        MI_Image image;
        image.User_ID = "KEPT";
        MI_Defaults defaults;
        // full is false here, which shows the user ID is taken on partial reads too.
        MI_Take_Read(rx, Drive(c.drive_class, c.version), false, MI_View::User, image, defaults);
        EXPECT_EQ(image.User_ID, QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(MiReply, DefaultsFilledOnlyByFullReadsOf2x) {
    // Here the default block starts at cell 11 and holds MRC 40.
    const auto rx = Reply({'M', 0x25, 0, 'A', 'B', 'C', 30, 6, 8, 0, 40, 7, 0, 1, 0});
    MI_Image image;
    for (const auto& [version, full, filled] :
         {std::tuple{2.5f, true, true}, std::tuple{2.5f, false, false},
          std::tuple{3.0f, true, false}, std::tuple{1.5f, true, false}}) {
        MI_Defaults defaults;
        defaults.MRC = -1;
        MI_Take_Read(rx, Drive(C::M, version), full, MI_View::User, image, defaults);
        EXPECT_EQ(defaults.MRC, filled ? 40 : -1) << version << full;
    }
    MI_Defaults l_defaults;
    // An L 2.0 read, even of a reply holding only a header, fills the set with the fixed L-class
    // defaults.
    MI_Take_Read(Reply({'L', 0x20, 0}), Drive(C::L, 2.0f), true, MI_View::User, image, l_defaults);
    EXPECT_EQ(l_defaults, MI_L_Class_Defaults());
    EXPECT_EQ(l_defaults.User_ID, "KVL");
}

TEST(MiReply, LClassBelow30ShowsItsFixedDefaultsInTheDefaultView) {
    // Bytes 8.. of this reply are the user block's delay time, clock type and
    // fault, not a default block.
    const auto rx = Reply({'L', 0x25, 0, 30, 6, 8, 0, 0x12, 0x34, 2, 0x40});
    // The L 2.5 Defaults view ignores cells 4 to 11 and reports the fixed set passed in, with no
    // fault code.
    const MI_Decoded decoded =
        MI_Decode_Reply(rx, Drive(C::L, 2.5f), MI_View::Defaults, MI_L_Class_Defaults());
    EXPECT_EQ(decoded.Layout.What, MI_Reply_Layout::Kind::Fixed_Defaults);
    EXPECT_EQ(decoded.Values.MRC, 25);
    EXPECT_EQ(decoded.Values.MSEL, 256);
    EXPECT_EQ(decoded.Values.HCDT, 500);
    EXPECT_FALSE(decoded.Fault_Code);
}

TEST(MiReply, HighFirstDelayTimeAndZeroMicrostepsAs256) {
    // The delay time is sent high byte first: 0xFD, 0xE8 gives 0xFD * 256 + 0xE8 = 65000. MSEL 0
    // in cell 9 decodes to 256, and CLKTYP comes from cell 13.
    const auto rx = Reply({'L', 0x30, 0, 'A', 'B', 'C', 30, 6, 0, 0, 0xFD, 0xE8, 1, 0});
    const MI_Decoded decoded = MI_Decode_Reply(rx, Drive(C::L, 3.0f), MI_View::User, {});
    EXPECT_EQ(decoded.Values.HCDT, 65000);
    EXPECT_EQ(decoded.Values.MSEL, 256);
    EXPECT_EQ(decoded.Values.CLKTYP, 1);
    // Lower-case 'h' at 2.1 has no user ID, so the block starts at cell 4. The delay time 0x01F4 =
    // 500 sits in cells 7 and 8, and the fault byte is cell 10.
    const MI_Decoded h = MI_Decode_Reply(Reply({'h', 0x21, 0, 30, 6, 2, 0x01, 0xF4, 3, 0}),
                                         Drive(C::H, 2.1f), MI_View::User, {});
    EXPECT_EQ(h.Values.HCDT, 500);
    EXPECT_EQ(h.Values.HLFFUL, 2) << "held as read";
    EXPECT_EQ(h.Values.CW_CCW, 3);
    EXPECT_EQ(h.Fault_Code, 0);
}

// The simulated device answers with what the controls hold, for every class,
// version and view; decoding that reply gives the same values back.
TEST(MiSimulate, RoundTripThroughTheDecoderForEveryLetterVersionAndView) {
    MiValues v;
    v.MRC = 37;
    v.MHC = 12;
    v.MSEL = 128;
    v.Half_Step = true;
    v.HCDT = 65000;
    v.CW = false;
    v.CLKTYP = 2;
    v.PWM[0] = 0x12;
    v.PWM[1] = 0x34;
    v.PWM[2] = 0x56;
    v.PWM[3] = 0x78;
    const MI_Entries entries = Entries_Of(v);
    for (int letter : {int{'M'}, int{'L'}, int{'H'}, int{'l'}, int{'h'}}) {
        for (float version : {1.0f, 1.2f, 2.0f, 2.1f, 2.5f, 3.0f, 3.1f}) {
            for (MI_View view : {MI_View::User, MI_View::Motor}) {
                const MI_Drive drive{*MI_Class_Of_Letter(letter), version};
                std::vector<int> rx(MI_Buffer_Last + 1, 0);
                MI_Simulate_Reply(letter, version, entries, view == MI_View::Motor, rx);
                EXPECT_EQ(rx[1], letter);
                const MI_Decoded decoded = MI_Decode_Reply(rx, drive, view, {});
                const std::string where = std::string(1, static_cast<char>(letter)) + " " +
                                          std::to_string(version) + " " +
                                          std::to_string(static_cast<int>(view));
                // Every combination must decode at least one field. Each decoded field is compared
                // with its entry through MI_Held_Value and MI_Entry_Value, so fields a layout
                // lacks go unchecked.
                ASSERT_TRUE(decoded.Fields.any()) << where;
                for (std::size_t i = 0; i < MI_Field_Count; ++i) {
                    if (decoded.Fields.test(i)) {
                        const auto field = static_cast<MI_Field>(i);
                        EXPECT_EQ(MI_Held_Value(decoded.Values, field),
                                  MI_Entry_Value(entries, field))
                            << where << " field " << i;
                    }
                }
                // Where the layout has a fault byte, the simulated device reports code 0.
                if (decoded.Layout.Fault_Pos) {
                    EXPECT_EQ(decoded.Fault_Code, 0) << where;
                }
                MI_Image image;
                MI_Defaults defaults;
                MI_Take_Read(rx, drive, true, view, image, defaults);
                // Layouts with base offset 3 take the simulated user ID "KVL" rather than the
                // entry's "ABC".
                if (MI_Base_Offset(drive) == 3 && view == MI_View::User) {
                    EXPECT_EQ(image.User_ID, "KVL") << where;
                }
            }
        }
    }
}

}  // namespace
