/*
 * Checks Add_To_Last_Open, which puts a new file name at the front of state.Last_Opened and
 * updates Last_Opened_Count. Also checks Last_Opened_Caption, which prepares a name for display.
 * The list and its count both live in SharedState, and the count, not the list's length, decides
 * how many stored entries are taken.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"

namespace {

TEST(RecentFiles, NewestFirstAtMostFive) {
    SharedState state;
    const QStringList files = {"/s/a.osc", "/s/b.osc", "/s/c.osc",
                               "/s/d.osc", "/s/e.osc", "/s/f.osc"};
    for (const QString& file : files) {
        EXPECT_TRUE(Add_To_Last_Open(state, file));
    }
    // Six adds keep the newest five, so "/s/a.osc" has dropped off the end.
    const QStringList newest = {"/s/f.osc", "/s/e.osc", "/s/d.osc", "/s/c.osc", "/s/b.osc"};
    EXPECT_EQ(state.Last_Opened, newest);
    EXPECT_EQ(state.Last_Opened_Count, 5);
}

TEST(RecentFiles, ListedNameLeavesTheListAlone) {
    SharedState state;
    Add_To_Last_Open(state, "/s/a.osc");
    Add_To_Last_Open(state, "/s/b.osc");
    const QStringList before = state.Last_Opened;
    // An entry lower in the list keeps its place; only exact names match.
    EXPECT_FALSE(Add_To_Last_Open(state, "/s/a.osc"));
    EXPECT_EQ(state.Last_Opened, before);
    // The match is case-sensitive, so "/s/A.osc" becomes a new entry at the front.
    EXPECT_TRUE(Add_To_Last_Open(state, "/s/A.osc"));
    EXPECT_EQ(state.Last_Opened, (QStringList{"/s/A.osc", "/s/b.osc", "/s/a.osc"}));
    EXPECT_EQ(state.Last_Opened_Count, 3);
}

TEST(RecentFiles, ListFromSettingsFileIsTakenAsItsCount) {
    // The stored list is cut, or padded with empty names, to Last_Opened_Count before the new name
    // goes in front. A negative count takes nothing.
    const struct {
        const char* name;
        int count;
        QStringList stored;
        QStringList after;
        int count_after;
    } cases[] = {
        // "FileCt" 3 with only one key present: the missing entries are empty.
        {"short list", 3, {"/s/a.osc"}, {"/n.osc", "/s/a.osc", "", ""}, 4},
        {"long list", 1, {"/s/a.osc", "/s/b.osc"}, {"/n.osc", "/s/a.osc"}, 2},
        {"negative count", -2, {}, {"/n.osc"}, 1},
        // A hand-edited file with more than five: the oldest falls off.
        {"seven",
         7,
         {"1", "2", "3", "4", "5", "6", "7"},
         {"/n.osc", "1", "2", "3", "4", "5", "6"},
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState state;
        state.Last_Opened_Count = c.count;
        state.Last_Opened = c.stored;
        EXPECT_TRUE(Add_To_Last_Open(state, "/n.osc"));
        EXPECT_EQ(state.Last_Opened, c.after);
        EXPECT_EQ(state.Last_Opened_Count, c.count_after);
    }
}

TEST(RecentFiles, CaptionShowsAmpersandsAsWritten) {
    // Each "&" is doubled, as Qt text needs to show a literal ampersand instead of a shortcut
    // marker. Other characters pass through unchanged.
    EXPECT_EQ(Last_Opened_Caption("/s/R&D/a b.osc"), "/s/R&&D/a b.osc");
    EXPECT_EQ(Last_Opened_Caption("/s/Ölpumpe.osc"), "/s/Ölpumpe.osc");
}

}  // namespace
