/*
 * Checks the switch parsing. Get_Command_Line splits the text into at most a given number of
 * words, and Apply_Switches turns those words into settings on a SharedState. Each row gives the
 * expected result, and the row's text goes into every failure message so a broken row can be
 * found.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include "core/app_version.h"
#include "core/shared_state.h"

namespace {

struct SplitCase {
    const char* text;
    // This is the upper bound on the words returned. Words past it are dropped, and 0 gives none.
    int max_args;
    QStringList words;
};

TEST(CoreCommandLine, SplitsAtBlanksAndTabs) {
    // Only blanks and tabs separate words. Quotes do not group, so a quoted pair becomes two words
    // that keep their quote marks, and a newline stays inside a word.
    const SplitCase cases[] = {
        {"", 4, {}},
        {"   ", 4, {}},
        {"-S -v2.5", 4, {"-S", "-v2.5"}},
        {"  -S \t\t -v2.5  ", 4, {"-S", "-v2.5"}},
        {"-j\t-c", 4, {"-j", "-c"}},
        {"a b c d e f", 4, {"a", "b", "c", "d"}},
        {"a b c d    ", 4, {"a", "b", "c", "d"}},
        {"\"a b\" c", 4, {"\"a", "b\"", "c"}},
        {"a b", 0, {}},
        {"a\nb", 4, {"a\nb"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Get_Command_Line(QString::fromLatin1(c.text), c.max_args), c.words) << c.text;
    }
}

struct SwitchCase {
    const char* text;
    QString sim_device;
    float version;
    QString version_text;
    bool forced;
    int sc_drive;
    int mi_drive;
};

TEST(CoreCommandLine, AppliesTheSwitchTable) {
    // Only the letter after the dash picks the switch, so -Sxyz still selects S and -Hello selects
    // H, while -V, -x and -Z change nothing. A later switch overrides an earlier one: -S -h leaves
    // SC drive type 3, but -h -S leaves 2. Any -v sets Version_Forced, even when no number
    // follows. A version before the device switch keeps its number but not its text.
    const SwitchCase cases[] = {
        {"", "", 0.0f, "", false, 2, 0},
        {"-S -v2.5", "S", 2.5f, "2.5", true, 2, 0},
        {"-v2.5 -S", "S", 2.5f, "", true, 2, 0},
        {"-Sxyz", "S", 0.0f, "", false, 2, 0},
        {"-s -u -U", "U", 0.0f, "", false, 2, 0},
        {"-Hello", "H", 0.0f, "", false, 2, 3},
        {"-L", "L", 0.0f, "", false, 2, 5},
        {"-M", "M", 0.0f, "", false, 2, 2},
        {"-h", "", 0.0f, "", false, 3, 0},
        {"-h -S", "S", 0.0f, "", false, 2, 0},
        {"-S -h", "S", 0.0f, "", false, 3, 0},
        {"-M -v", "M", 0.0f, "", true, 2, 2},
        {"-M -vabc", "M", 0.0f, "abc", true, 2, 2},
        {"-M -v3.1beta", "M", 3.1f, "3.1beta", true, 2, 2},
        {"-V3 -x -Z S", "", 0.0f, "", false, 2, 0},
        {"-j -c -d -f -S", "", 0.0f, "", false, 2, 0},
    };
    for (const SwitchCase& c : cases) {
        // Each row gets a fresh state, passed as both arguments, so it starts from SC drive type
        // 2, MI drive type 0 and version 0.
        SharedState state;
        Apply_Switches(state, state, QString::fromLatin1(c.text));
        EXPECT_EQ(state.Sim_Device, c.sim_device) << c.text;
        EXPECT_EQ(state.Firmware_Version, c.version) << c.text;
        EXPECT_EQ(state.Firmware_Version_Text, c.version_text) << c.text;
        EXPECT_EQ(state.Version_Forced, c.forced) << c.text;
        EXPECT_EQ(state.SC_Drive_Type, c.sc_drive) << c.text;
        EXPECT_EQ(state.MI_Drive_Type, c.mi_drive) << c.text;
    }
}

TEST(CoreCommandLine, FlagSwitchesStopAfterTheFourthWord) {
    SharedState state;
    // The double blank and the tab still separate words. -p and -D are the fifth and sixth words,
    // so they are not applied; the second call shows they work when they come first.
    Apply_Switches(state, state, "-j  -c\t-d -f -p -D");
    EXPECT_TRUE(state.Show_AD_Debug);
    EXPECT_TRUE(state.Show_Delay_Counts);
    EXPECT_TRUE(state.MI_Extra_Bytes);
    EXPECT_TRUE(state.Allow_Hex_Files);
    EXPECT_FALSE(state.Show_PWM_View);
    EXPECT_FALSE(state.Factory_Mode);

    SharedState other;
    Apply_Switches(other, other, "-p -D -J -C");
    EXPECT_TRUE(other.Show_PWM_View);
    EXPECT_TRUE(other.Factory_Mode);
    EXPECT_FALSE(other.Show_AD_Debug);
    EXPECT_FALSE(other.Show_Delay_Counts);
}

TEST(CoreCommandLine, VersionAndHelpTexts) {
    EXPECT_EQ(App_Version_Text(), "901.0.14");
    const QString help = Switch_Help_Text();
    // Every switch the parser knows, plus --help and --version, must be named in the help text.
    for (const char* name : {"-j", "-c", "-d", "-f", "-S", "-s", "-U", "-u", "-h", "-H", "-L", "-M",
                             "-p", "-D", "-v", "--help", "--version"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(name))) << name;
    }
}

}  // namespace
