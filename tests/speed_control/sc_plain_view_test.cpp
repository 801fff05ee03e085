// The Speed Control view without widgets: a setup file's steps into the
// entries as the window's controls take them.
#include "speed_control/sc_plain_view.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "speed_control/sc_entries.h"

namespace {

TEST(ScLoadedListIndex, SameTextElseSameNumber) {
    const QStringList list = {"2", "4", "16", "256"};
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {{"16", 2}, {"016", 2}, {"16.0", 2}, {"256", 3},
                          {"3", -1}, {"", -1},   {"x", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SC_Loaded_List_Index(list, QString::fromLatin1(c.text)), c.index) << c.text;
    }
}

TEST(ScPlainView, SetupStepsGoIntoTheActiveLayout) {
    SharedState state;
    state.Firmware_Version = 3.1f;
    ScPlainView view(state);

    SC_Setup_Step text;
    text.Field = SC_Field::VM;
    text.Text = QStringLiteral("500000");
    view.Apply_Setup_Step(text);
    EXPECT_EQ(view.Read_Entries().Text(SC_Field::VM, true), "500000");
    EXPECT_NE(view.Read_Entries().Text(SC_Field::VM, false), "500000");

    // A list takes the entry the text stands for; a value it does not hold
    // leaves the selection.
    SC_Setup_Step msel;
    msel.Field = SC_Field::MSEL;
    msel.Text = QStringLiteral("016");
    view.Apply_Setup_Step(msel);
    EXPECT_EQ(view.Read_Entries().Text(SC_Field::MSEL, true), "16");
    msel.Text = QStringLiteral("3");
    view.Apply_Setup_Step(msel);
    EXPECT_EQ(view.Read_Entries().Text(SC_Field::MSEL, true), "16");

    // An analog field keeps the file's count behind its text.
    SC_Setup_Step full_scale;
    full_scale.Field = SC_Field::FullScale;
    full_scale.Text = QStringLiteral("900");
    full_scale.Value = 900;
    view.Apply_Setup_Step(full_scale);
    EXPECT_EQ(view.Read_Entries().Analog_Count[0], 900);

    SC_Setup_Step option;
    option.What = SC_Setup_Step::Kind::Option;
    option.Field = SC_Field::Mtr1_Dir;
    option.Value = 1;
    view.Apply_Setup_Step(option);
    EXPECT_EQ(view.Read_Entries().Index(SC_Field::Mtr1_Dir, true), 1);

    // Nobody to ask: the answer is set beforehand.
    EXPECT_TRUE(view.Cancel_Loading());
    EXPECT_TRUE(view.Drive_Type_Refused);
    view.Drive_Type_Refused = false;
    view.Cancel_Other_Drive_Type = false;
    EXPECT_FALSE(view.Cancel_Loading());
    EXPECT_FALSE(view.Drive_Type_Refused);
}

}  // namespace
