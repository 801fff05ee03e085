// Nothing invalid reaches the drive, whichever way Set is started: the
// controller checks every field the write carries right before it is built.
#include <QApplication>
#include <QTest>

#include "mi_window_fixture.h"

namespace {

TEST_F(MiWindowTest, NoWayOfStartingSetSendsAnInvalidField) {
    struct Entry {
        const char* What;
        const char* Box;
        const char* Text;
    };
    const Entry entries[] = {
        {"emptied run current", "txtMRC", ""},
        {"emptied delay time", "txtHCDT", ""},
        {"short user ID", "mskUserID", "XY"},
        {"factory user ID over the drive's", "mskUserID", "KVL"},
    };
    enum class Way { Mouse, Shortcut, Keyboard };
    const struct {
        const char* What;
        Way How;
    } ways[] = {{"Set clicked with the mouse", Way::Mouse},
                {"Set pressed by its shortcut, the focus left in the box", Way::Shortcut},
                {"Enter to Set, then Space", Way::Keyboard}};
    for (const auto& way : ways) {
        for (const Entry& entry : entries) {
            SCOPED_TRACE(std::string(way.What) + ", " + entry.What);
            MotorInterfaceModel& model = Attach('M', "3.0.00");
            model.Settings().User_ID = "AB1";
            Open();
            const MotorInterfaceSettings before = model.Settings();
            QLineEdit* box = Box(entry.Box);
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, entry.Text);
            device->Clear_Transactions();
            switch (way.How) {
                case Way::Mouse:
                    QTest::mouseClick(Set_Button(), Qt::LeftButton);
                    break;
                case Way::Shortcut:
                    // What Alt+S does: the button is pressed and the box
                    // keeps the focus, so its leaving check never runs.
                    Set_Button()->animateClick();
                    QTest::qWait(200);
                    EXPECT_TRUE(box->hasFocus());
                    break;
                case Way::Keyboard:
                    Box("mskUserID")->setFocus();
                    QTest::keyClick(Box("mskUserID"), Qt::Key_Return);
                    // A disabled Set cannot take the focus; Space goes to
                    // Set only.
                    if (QApplication::focusWidget() == Set_Button()) {
                        QTest::keyClick(Set_Button(), Qt::Key_Space);
                    }
                    break;
            }
            QApplication::processEvents();
            EXPECT_TRUE(Requests(0x80).empty());
            EXPECT_EQ(model.Settings(), before);
            EXPECT_FALSE(Set_Button()->isEnabled());
            EXPECT_TRUE(Set_Button()->toolTip().startsWith("Not valid: "))
                << Set_Button()->toolTip().toStdString();
            delete window.data();
        }
    }
}

}  // namespace
