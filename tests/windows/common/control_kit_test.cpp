// The editors' control kit: the controls, their factories and the twips
// placement they share.
#include "windows/common/control_kit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

#include "windows/common/accessible_name.h"
#include "windows/common/control_builders.h"
#include "windows/common/twips_layout.h"

namespace {

// Limits are 10 to 12, and each click moves the buddy's number by one, then clamps it. Text out of
// range or empty ends on a limit: "99" down gives 12, empty up gives 10. Fractional text ends on a
// whole number: "11.5" down gives 11, "10.6" up gives 12.
TEST(UpDown, StepsTheBuddyByWholeNumbersWithinItsLimits) {
    QWidget parent;
    QLineEdit buddy(&parent);
    UpDown spinner(&buddy, 10, 12, &parent);
    const struct {
        const char* text;
        bool up;
        const char* after;
    } cases[] = {
        {"11", true, "12"},  {"12", true, "12"}, {"11", false, "10"},  {"10", false, "10"},
        {"99", false, "12"}, {"", true, "10"},   {"10.6", true, "12"}, {"11.5", false, "11"},
    };
    for (const auto& c : cases) {
        buddy.setText(c.text);
        c.up ? spinner.Up() : spinner.Down();
        EXPECT_EQ(buddy.text(), c.after) << c.text << (c.up ? " up" : " down");
    }
}

TEST(UpDown, OwnerStepReplacesTheWholeNumbersAndDisabledDoesNothing) {
    QLineEdit buddy;
    UpDown spinner(&buddy, 0, 100);
    std::vector<int> steps;
    // With Step set, Up and Down hand it +1 or -1 and leave the buddy's text as it is.
    spinner.Step = [&steps](int delta) { steps.push_back(delta); };
    buddy.setText("50");
    spinner.Up();
    spinner.Down();
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
    EXPECT_EQ(buddy.text(), "50");

    spinner.Step = nullptr;
    // A disabled spinner ignores Up, so the text stays "50".
    spinner.setEnabled(false);
    spinner.Up();
    EXPECT_EQ(buddy.text(), "50");
}

TEST(TextBox, EnterIsReportedAndTheFilterDecidesTheOtherKeys) {
    TextBox box;
    QSignalSpy enter(&box, &TextBox::Enter_Pressed);
    std::vector<int> seen;
    // The filter sees each typed key, with Backspace passed as 8, and returning false drops the
    // key. Here 'x' is dropped, so "axb" then Backspace leaves "a". Return never reaches the
    // filter: it emits Enter_Pressed once instead.
    box.Key_Filter = [&seen](int key) {
        seen.push_back(key);
        return key != 'x';
    };
    QTest::keyClicks(&box, "axb");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'b', 8}));
    EXPECT_EQ(enter.count(), 1);
}

TEST(ClickLabel, ReportsALeftClick) {
    ClickLabel label;
    label.resize(80, 20);
    QSignalSpy clicked(&label, &ClickLabel::Clicked);
    // A right click must not emit Clicked. Only the left button does.
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(TwipsLayout, WidgetsKeepTheirTwipsAndNeighboursTouchInPixels) {
    QWidget parent;
    auto* left = new QWidget(&parent);
    auto* right = new QWidget(&parent);
    // Place takes left, top, width and height in twips. Reading them back returns the exact twips,
    // not values rounded through pixels.
    twips::Place(left, 100, 200, 1000, 285);
    twips::Place(right, 1100, 200, 500, 285);
    EXPECT_EQ(twips::Left(right), 1100);
    EXPECT_EQ(twips::Top(right), 200);
    EXPECT_EQ(twips::Width(right), 500);
    EXPECT_EQ(twips::Height(right), 285);
    // Each edge is converted from its own twips position, so the left widget's pixel width is the
    // pixel position of 1100 minus that of 100. Neighbours then touch with no gap or overlap.
    EXPECT_EQ(left->geometry().right() + 1, right->geometry().left());
    EXPECT_EQ(left->width(),
              twips::To_Pixels(left, 1100, true) - twips::To_Pixels(left, 100, true));

    // Set_Top changes only the top. Move changes the position but keeps the stored width.
    twips::Set_Top(right, 600);
    EXPECT_EQ(twips::Left(right), 1100);
    EXPECT_EQ(twips::Top(right), 600);
    EXPECT_EQ(right->y(), twips::To_Pixels(right, 600, false));
    twips::Move(right, 0, 0);
    EXPECT_EQ(right->pos(), QPoint(0, 0));
    EXPECT_EQ(twips::Width(right), 500);
}

TEST(ControlBuilders, NameCaptionAndPlaceTheControls) {
    QWidget parent;
    // Indexed appends an underscore and the index to a control name.
    EXPECT_EQ(kit::Indexed("txtAD", 0), "txtAD_0");
    QGroupBox* frame = kit::Frame(&parent, "fraTest", "Test:", 120, 30, 3000, 2000);
    EXPECT_EQ(frame->objectName(), "fraTest");
    EXPECT_EQ(frame->title(), "Test:");
    EXPECT_EQ(twips::Height(frame), 2000);

    TextBox* box = kit::Text(frame, "txtTest", 690, 480, 855, "tip");
    EXPECT_EQ(box->toolTip(), "tip");
    EXPECT_EQ(twips::Height(box), kit::Text_Height);
    UpDown* spinner = kit::Spinner(frame, "udcTest", box, 5, 9);
    EXPECT_EQ(spinner->objectName(), "udcTest");
    EXPECT_EQ(spinner->Buddy(), box);
    EXPECT_EQ(spinner->Min(), 5);
    EXPECT_EQ(spinner->Max(), 9);
    // The spinner is placed at the right edge of its buddy, at its left plus its width, on the
    // same top.
    EXPECT_EQ(twips::Left(spinner), 690 + 855);
    EXPECT_EQ(twips::Top(spinner), 480);

    // A fixed list shows all its items without scrolling. An editable one must not add typed text
    // to its list.
    QComboBox* fixed = kit::Combo(frame, "cboFixed", 0, 0, 900, {"1", "2", "3"}, false);
    EXPECT_EQ(fixed->count(), 3);
    EXPECT_EQ(fixed->maxVisibleItems(), 3);
    EXPECT_FALSE(fixed->isEditable());
    QComboBox* typed = kit::Combo(frame, "cboTyped", 0, 0, 900, {"1"}, true);
    EXPECT_EQ(typed->insertPolicy(), QComboBox::NoInsert);
    // Unit labels get a pointing-hand cursor.
    EXPECT_EQ(kit::Unit_Label(frame, "lblUnit", "Cts", 0, 0, 600)->cursor().shape(),
              Qt::PointingHandCursor);
}

// A box's accessible name is its label's caption as read aloud.
TEST(AccessibleName, TheCaptionWithoutMnemonicAndColon) {
    // The name drops a single '&' and turns "&&" into '&'. It trims spaces and one trailing colon,
    // keeps inner colons, and leaves an empty caption empty.
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"Serial Number:", "Serial Number"}, {"&Type Number:", "Type Number"},
        {"Save && Exit", "Save & Exit"},     {" Messages : ", "Messages"},
        {"Ratio: 1:2", "Ratio: 1:2"},        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Caption_Name(QString::fromLatin1(c.caption)), QLatin1String(c.name)) << c.caption;
    }
    QWidget parent;
    QLabel label("&Messages:", &parent);
    QLineEdit box(&parent);
    // Name_After_Label names the box from the label's caption and makes the box the label's buddy.
    Name_After_Label(box, label);
    EXPECT_EQ(box.accessibleName(), "Messages");
    EXPECT_EQ(label.buddy(), &box);
}

}  // namespace
