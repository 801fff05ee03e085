/*
 * Checks the two notice dialogs that end with a "Do not show this again." box. A table of cases
 * sets one notice flag in SharedState, opens the dialog, compares the box with that flag, sets the
 * box as the user would and presses OK, then checks that only that flag changed. A second test
 * checks object names, captions, texts, frame, label fit and pictures of both dialogs. A third
 * shows that the Defaults notice picks its flag from the drive type when OK is pressed, not when
 * it opened.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/shared_state.h"
#include "windows/dialogs/frm_defaults.h"
#include "windows/dialogs/frm_dir_chg.h"

namespace {

enum class Notice { Defaults, DirChg };

struct NoticeCase {
    const char* what;
    Notice notice;
    int mi_drive;
    bool flag_before;  // the notice's flag when it opens
    bool tick;         // the box's state set by the user before "OK"
    bool box_shown;    // the box's state when it opened
    // In every row box_shown is the opposite of flag_before and flag_after the opposite of tick,
    // so a ticked box turns the notice off.
    bool flag_after;
};

// The direction notice has one flag; the defaults notice uses the MI flag for any nonzero
// MI_Drive_Type and the SC flag for zero. A reference is returned so the caller can set the flag
// through it.
bool& Flag_Of(SharedState& state, const NoticeCase& c) {
    if (c.notice == Notice::DirChg) {
        return state.Show_DirChg_Notice;
    }
    return c.mi_drive != 0 ? state.Show_MI_Defaults_Notice : state.Show_SC_Defaults_Notice;
}

TEST(DialogsNotice, BoxStartsFromTheFlagAndOkStoresIt) {
    const NoticeCase cases[] = {
        {"MI first Set, tick", Notice::Defaults, 2, true, true, false, false},
        {"MI first Set, leave", Notice::Defaults, 3, true, false, false, true},
        {"MI turned off, untick", Notice::Defaults, 5, false, false, true, true},
        {"SC, tick", Notice::Defaults, 0, true, true, false, false},
        {"SC off, keep", Notice::Defaults, 0, false, true, true, false},
        {"direction, tick", Notice::DirChg, 0, true, true, false, false},
        {"direction off, untick", Notice::DirChg, 2, false, false, true, true},
    };
    for (const NoticeCase& c : cases) {
        SharedState state;
        state.MI_Drive_Type = c.mi_drive;
        // All three flags start as the opposite of flag_before before the case's own flag is set,
        // so a dialog that wrote to the wrong flag shows up in the checks below.
        state.Show_MI_Defaults_Notice = state.Show_SC_Defaults_Notice = state.Show_DirChg_Notice =
            !c.flag_before;
        Flag_Of(state, c) = c.flag_before;
        // Copy of the state before the dialog, from which the expected state is built.
        const SharedState untouched = state;

        std::unique_ptr<QDialog> dialog;
        const QString name = c.notice == Notice::Defaults ? "Defaults" : "DirChg";
        if (c.notice == Notice::Defaults) {
            dialog = std::make_unique<frmDefaults>(state);
        } else {
            dialog = std::make_unique<frmDirChg>(state);
        }
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 5000));
        auto* box = dialog->findChild<QCheckBox*>("chk" + name);
        auto* ok = dialog->findChild<QPushButton*>("cmd" + name);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(box->isChecked(), c.box_shown) << c.what;
        // Clicks only when the shown state differs from the wanted one, e.g. box_shown false and
        // tick true gives one click, and tick false gives none.
        if (box->isChecked() != c.tick) {
            QTest::mouseClick(box, Qt::LeftButton);
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << c.what;
        EXPECT_EQ(Flag_Of(state, c), c.flag_after) << c.what;
        // The other flags are not touched.
        SharedState expected = untouched;
        // Only the case's flag may differ from the copy taken before the dialog opened.
        Flag_Of(expected, c) = c.flag_after;
        EXPECT_EQ(state.Show_MI_Defaults_Notice, expected.Show_MI_Defaults_Notice) << c.what;
        EXPECT_EQ(state.Show_SC_Defaults_Notice, expected.Show_SC_Defaults_Notice) << c.what;
        EXPECT_EQ(state.Show_DirChg_Notice, expected.Show_DirChg_Notice) << c.what;
    }
}

TEST(DialogsNotice, TextsAndFrame) {
    SharedState state;
    // Both dialogs are built on the same state and live in the array until the test ends.
    const struct {
        std::unique_ptr<QDialog> dialog;
        const char* name;
        const char* caption;
        const char* text;
    } cases[] = {
        {std::make_unique<frmDefaults>(state), "Defaults", "New Defaults",
         "The default settings will now become the settings that are being downloaded."},
        {std::make_unique<frmDirChg>(state), "DirChg", "Direction Change",
         "Because of the Direction Change you will need to cycle the power to the Speed "
         "Control."},
    };
    for (const auto& c : cases) {
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog.get(), 5000));
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(c.dialog->objectName(), "frm" + name);
        EXPECT_EQ(c.dialog->windowTitle(), c.caption);
        EXPECT_FALSE(c.dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << c.name;
        auto* label = c.dialog->findChild<QLabel*>("lbl" + name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter));
        // A label shorter than its height for its own width would cut off the wrapped text.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << c.name;
        auto* box = c.dialog->findChild<QCheckBox*>("chk" + name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Do not show this again.");
        EXPECT_GE(box->width(), box->sizeHint().width());
        auto* ok = c.dialog->findChild<QPushButton*>("cmd" + name);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        auto* picture = c.dialog->findChild<QLabel*>("img" + name);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull());
    }
}

TEST(DialogsNotice, DefaultsPicksItsFlagAgainWhenClosing) {
    SharedState state;
    state.MI_Drive_Type = 0;
    state.Show_SC_Defaults_Notice = true;
    state.Show_MI_Defaults_Notice = true;
    frmDefaults dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    QTest::mouseClick(dialog.findChild<QCheckBox*>("chkDefaults"), Qt::LeftButton);
    state.MI_Drive_Type = 2;  // a Motor Interface was read while the notice was up
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdDefaults"), Qt::LeftButton);
    // MI_Drive_Type was 0 when the box was ticked and 2 at OK, and the MI flag is the one cleared
    // while the SC flag stays set.
    EXPECT_FALSE(state.Show_MI_Defaults_Notice);
    EXPECT_TRUE(state.Show_SC_Defaults_Notice);
}

}  // namespace
