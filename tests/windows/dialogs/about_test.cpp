/*
 * Checks the About dialog: its title, the texts of its labels, that none is narrower than its size
 * hint, the bold title, the icon, the absence of minimize and maximize buttons, and that OK, the
 * default button, accepts and hides it while Escape hides it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "windows/dialogs/frm_about.h"

namespace {

// A missing label fails the test with its name but still returns, so the caller's ASSERT_NE
// decides whether to stop.
QLabel* Label(QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label;
}

TEST(DialogsAbout, ShowsTitleVersionAndHelpLine) {
    frmAbout about;
    about.show();
    // Waits up to 5000 ms for the dialog to be on screen, so widths and clicks act on a laid-out
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, 5000));
    EXPECT_EQ(about.windowTitle(), "About CORVEX SPI Interface");
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"lblTitle", "CORVEX SPI Interface"},
        {"lblVersion", "Version 901.0.14"},
        {"lblDescription", "Utility to setup Corvex KVL Products"},
        {"lblSupport", "For help, contact your equipment supplier."},
    };
    for (const auto& c : labels) {
        QLabel* label = Label(about, c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        // A label narrower than its size hint would show its text cut off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << c.name << " is clipped";
    }
    EXPECT_TRUE(Label(about, "lblTitle")->font().bold());
    EXPECT_NE(Label(about, "picIcon")->pixmap().isNull(), true);
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    auto* ok = about.findChild<QPushButton*>("cmdOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    QSignalSpy accepted(&about, &QDialog::accepted);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(about.isVisible());
}

TEST(DialogsAbout, EscapeCloses) {
    frmAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, 5000));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
