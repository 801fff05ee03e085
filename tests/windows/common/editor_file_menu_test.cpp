/*
 * Checks EditorFileMenu against a plain QMenu. The fixture adds the window's own Exit action,
 * named mFile_5, then lets Build put Open, Save, Save As and separators around it. Entries are
 * found by the object name mFile_N, where N is also the entry's position. Clicks on an index run
 * the matching Commands callback, which logs into ran. Confirm_Close is driven through an injected
 * question function that records the question and returns a set answer.
 */
#include "windows/common/editor_file_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

class EditorFileMenuTest : public ::testing::Test {
  protected:
    // The logging lambdas capture this and write to ran only when called. The menu is declared
    // last, so file and ran exist before it.
    EditorFileMenuTest() : menu(Logging_Commands()) {
        exit = file.addAction("E&xit");
        exit->setObjectName("mFile_5");
        menu.Build(&file, exit);
    }

    EditorFileMenu::Commands Logging_Commands() {
        return {.Open = [this] { ran << "open"; },
                .Save = [this] { ran << "save"; },
                .Save_As = [this] { ran << "save as"; },
                .Exit = [this] { ran << "exit"; },
                .Open_Recent = [this](int recent) { ran << QString("recent %1").arg(recent); },
                .History = {}};
    }
    QAction* Entry(int index) {
        return file.findChild<QAction*>(QStringLiteral("mFile_%1").arg(index));
    }
    bool Shown(int index) {
        QAction* item = Entry(index);
        return item != nullptr && item->isVisible();
    }

    QMenu file;
    QAction* exit = nullptr;
    QStringList ran;
    EditorFileMenu menu;
};

TEST_F(EditorFileMenuTest, EntriesStandInTheirOrderAroundTheWindowsExit) {
    const char* captions[] = {"&Open", "", "&Save", "Save &As...", "", "E&xit", ""};
    const QList<QAction*> order = file.actions();
    ASSERT_EQ(order.size(), 7);
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(Entry(i), nullptr) << i;
        EXPECT_EQ(order.indexOf(Entry(i)), i);
        EXPECT_EQ(Entry(i)->text(), QString::fromLatin1(captions[i])) << i;
        EXPECT_EQ(Entry(i)->isSeparator(), captions[i][0] == '\0') << i;
    }
    // Entry 6 is a separator that stays hidden until there are recent files.
    EXPECT_FALSE(Shown(6));
}

TEST_F(EditorFileMenuTest, RecentEntriesFollowTheListShown) {
    // Recent files go from index 7 onward, with their text kept as given, and they show the
    // separator at 6.
    menu.Show_Recent({"/a/one.osc", "two.osc", "&&three.osc"});
    EXPECT_TRUE(Shown(6));
    EXPECT_EQ(Entry(7)->text(), "/a/one.osc");
    EXPECT_EQ(Entry(8)->text(), "two.osc");
    EXPECT_EQ(Entry(9)->text(), "&&three.osc");
    EXPECT_EQ(file.actions().indexOf(Entry(9)), 9);

    // A shorter list reuses the first entries and hides the rest. An empty list also hides the
    // separator.
    menu.Show_Recent({"four.osc"});
    EXPECT_TRUE(Shown(7));
    EXPECT_EQ(Entry(7)->text(), "four.osc");
    EXPECT_FALSE(Shown(8));
    EXPECT_FALSE(Shown(9));

    menu.Show_Recent({});
    EXPECT_FALSE(Shown(6));
    EXPECT_FALSE(Shown(7));
}

TEST_F(EditorFileMenuTest, ClicksRunTheEntrysCommand) {
    menu.Show_Recent({"one.osc", "two.osc"});
    // Separators and -1 do nothing. 0, 2, 3 and 5 run open, save, save as and exit, and 7 upward
    // run recent entries counted from 0.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) {
        menu.Click(index);
    }
    EXPECT_EQ(ran, (QStringList{"open", "save", "save as", "exit", "recent 0", "recent 1"}));

    ran.clear();
    Entry(3)->trigger();
    Entry(8)->trigger();
    // Triggering Exit logs nothing, because Build does not connect the window's own Exit action.
    exit->trigger();  // the window connects its own Exit entry
    EXPECT_EQ(ran, (QStringList{"save as", "recent 1"}));
}

// "Save Changes?" when the window closes with changes: No closes, Cancel
// stays, Yes saves and closes only when the save took.
TEST_F(EditorFileMenuTest, CloseQuestion) {
    const struct {
        const char* name;
        bool changed;
        QMessageBox::StandardButton answer;
        bool save_takes;
        bool asked;
        bool saved;
        bool closes;
    } cases[] = {
        {"unchanged", false, QMessageBox::Yes, true, false, false, true},
        {"no", true, QMessageBox::No, true, true, false, true},
        {"cancel", true, QMessageBox::Cancel, true, true, false, false},
        {"yes", true, QMessageBox::Yes, true, true, true, true},
        {"yes, save failed", true, QMessageBox::Yes, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool changed = c.changed;
        bool saved = false;
        EditorFileMenu::Commands commands;
        // The save clears the changed flag only when it takes. A failed save leaves the setup
        // changed, so Yes does not close.
        commands.Save = [&] {
            saved = true;
            changed = !c.save_takes;
        };
        EditorFileMenu closing(commands);
        std::vector<QString> questions;
        // An unchanged setup closes without asking. Otherwise the question offers Yes, No and
        // Cancel with a warning icon, and the answer decides.
        const bool closes = closing.Confirm_Close(
            [&] { return changed; },
            [&](const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
                QMessageBox::Icon icon) {
                questions.push_back(title + "|" + text);
                EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                EXPECT_EQ(icon, QMessageBox::Warning);
                return c.answer;
            });
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(saved, c.saved);
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(questions[0], "Save Setup|Setup Changed!\r\nSave Changes?");
        }
    }
}

}  // namespace
