/*
 * Tests the motor interface window through its fixture. The first test checks, without a window,
 * where the settings table places each row on its pane's grid. The others open the window and
 * drive its real widgets, either with no device or against an emulated drive. Tests that use a
 * drive call Attach, and set the drive's settings, before Open, so the window shows those values
 * once it is up. Helpers such as Box, Text, Colour, Shown and Set_Button then look controls up by
 * name. Writes are counted as 0x80 requests, and their effect is read back from the model.
 */
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <set>
#include <tuple>

#include "mi_window_fixture.h"
#include "motor_interface/mi_settings.h"
#include "widget_names.h"
#include "windows/common/setup_file_menu.h"
#include "windows/motor_interface/mi_geometry.h"

namespace {

// The rows' spots: each names a column and a line of its pane's grid, no two
// settings stand on one spot, the user parameters stand in the settings
// frame and the PWM registers in theirs; only numbers and registers are
// placed (lists and options have frames of their own).
TEST(MiRowsSpots, SpotsStandOnTheirPanesGridOnceAndInTheirBlocksFrame) {
    // Holds the (pane, column, line) triple of every placed row; a failed insert below means two
    // settings claim the same spot.
    std::set<std::tuple<MI_Pane, int, int>> taken;
    // Walks every field by index and casts it to MI_Field, so the test reaches each row of the
    // table once.
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        const MI_Spot& spot = row.Spot;
        // Rows whose pane is None are not laid out on a grid, so they are skipped.
        if (spot.Pane == MI_Pane::None) {
            continue;
        }
        // Adds the row's name to every failure message raised in this loop pass.
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(row.Kind == MI_Kind::Number || row.Kind == MI_Kind::Hex);
        EXPECT_TRUE(taken.insert({spot.Pane, spot.Column, spot.Line}).second);
        // Keeps the last grid whose pane matches the spot. With no match the pointer stays null,
        // and the ASSERT ends the test before it is dereferenced.
        const mi_geometry::PaneGrid* grid = nullptr;
        for (const mi_geometry::PaneGrid& g : mi_geometry::Pane_Grids) {
            grid = g.Pane == spot.Pane ? &g : grid;
        }
        ASSERT_NE(grid, nullptr);
        ASSERT_LT(spot.Column, 2);
        ASSERT_LT(spot.Line, 3);
        EXPECT_GT(grid->Columns[static_cast<std::size_t>(spot.Column)].Box_Width, 0);
        EXPECT_TRUE(spot.Line == 0 || grid->Lines[static_cast<std::size_t>(spot.Line)] > 0);
        // A row of the PWM block must stand in the PWM pane; a row of any other block must stand
        // in the Settings pane.
        EXPECT_EQ(spot.Pane, row.Block == MI_Block::PWM ? MI_Pane::PWM : MI_Pane::Settings);
    }
}

TEST_F(MiWindowTest, DesignControlsCaptionsAndTooltips) {
    // Opens with nothing attached, so the window starts without a device.
    Open();
    EXPECT_EQ(window->windowTitle(), "CORVEX SPI Interface");
    EXPECT_EQ(Find<QGroupBox>("fraMotorInterface")->title(), "Motor Interface [v . . ] Settings:");
    EXPECT_EQ(Box("txtMRC")->toolTip(), "Run Current: 1 to 100 percent");
    EXPECT_EQ(Box("txtMHC")->toolTip(), "Hold Current: 0 to 100 percent");
    EXPECT_EQ(Box("mskUserID")->toolTip(),
              "First Char; AlphaNumeric, the rest can be any visible ASCII character.");
    EXPECT_EQ(Find<QRadioButton>("optCW_CCW_0")->toolTip(), "Direction Override - CW");
    EXPECT_EQ(Find<QRadioButton>("optHalfFull_1")->text(), "Full Step");
    EXPECT_EQ(Find<QComboBox>("cboCLKTYP")->count(), 3);
    EXPECT_EQ(Find<QComboBox>("cboCLKTYP")->itemText(1), "Quadrature");
    EXPECT_EQ(Find<QLabel>("lblPWM_2")->text(), "PWMSFRQ:");
    EXPECT_EQ(Find<QPushButton>("cmdMotorInterface_2")->text(), "E&xit");
    // Each menu action name must resolve through Find; the returned action itself is not used.
    for (const char* name : {"mFile_0", "mFile_2", "mFile_3", "mFile_5", "mView_0", "mView_1",
                             "mView_2", "mnuRecall", "mAbout"}) {
        Find<QAction>(name);
    }
    // No two widgets share a name; every setting's row names a control the
    // window has.
    const WidgetNames names = Widget_Names(*window);
    EXPECT_EQ(names.Repeated, QStringList());
    EXPECT_GT(names.Count, 40u);
    for (std::size_t i = 0; i < MI_Field_Count; ++i) {
        const MI_Setting& row = MI_Setting_Of(static_cast<MI_Field>(i));
        // Option rows are left out. Every other row must yield a non-null control from Marked, and
        // a failure prints the row's Control name.
        if (row.Kind != MI_Kind::Option) {
            EXPECT_NE(window->Controls().Marked(static_cast<MI_Field>(i)), nullptr) << row.Control;
        }
    }
    // Without a device: the design fields, "Disconnected" and its message.
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Disconnected");
    // Exactly one message is expected with no device: the failed reconnect, and nothing more.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Title, "Communications");
    EXPECT_EQ(messages[0].Text,
              "Could not reconnect to Motor Interface.\r\nMake sure that the Cable is Connected.");
    // With no device, the View menu's action is hidden.
    EXPECT_FALSE(Find<QMenu>("mnuView")->menuAction()->isVisible());
}

TEST_F(MiWindowTest, OpensOnAnMClass3Drive) {
    MotorInterfaceModel& model = Attach('M', "3.1.05");
    // The checks below find these values back: 40 in txtMRC, 128 in cboMSEL, 900 in txtHCDT, 1 as
    // optCW_CCW_1 checked and 2 as cboCLKTYP's third item.
    model.Settings().User = {40, 7, 128, 0, 900, 1, 2};
    model.Settings().User_ID = "AB1";
    Open();
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
    // With a user ID set, the title shows the version and the ID together; the H-class test below,
    // which sets no ID, shows the version alone.
    EXPECT_EQ(Find<QGroupBox>("fraMotorInterface")->title(),
              "Motor Interface (v3.1.05 AB1) Settings:");
    EXPECT_EQ(Find<QPushButton>("cmdMotorInterface_0")->text(), "Factory");
    EXPECT_EQ(Text("txtMRC"), "40");
    EXPECT_EQ(Text("txtHCDT"), "900");
    EXPECT_EQ(Find<QComboBox>("cboMSEL")->currentText(), "128");
    EXPECT_EQ(Find<QComboBox>("cboMSEL")->count(), 20);
    EXPECT_TRUE(Find<QRadioButton>("optCW_CCW_1")->isChecked());
    EXPECT_EQ(Find<QComboBox>("cboCLKTYP")->currentIndex(), 2);
    EXPECT_EQ(Text("mskUserID"), "AB1");
    EXPECT_EQ(Text("txtFault"), "None");
    for (const char* frame : {"fraUserID", "fraCLKTYP", "fraFault", "txtHCDT", "cboMSEL"}) {
        EXPECT_TRUE(Shown(frame)) << frame;
    }
    // The M class hides the step-mode options. The PWM frame stays hidden because Show_PWM_View
    // was not set.
    EXPECT_FALSE(Shown("optHalfFull_0"));
    EXPECT_FALSE(Shown("fraPWM"));
    // Heights and tops are in twips. This layout is 480 taller than the H-class one (3120 against
    // 2640), and Set sits 480 lower (2070 against 1590).
    EXPECT_EQ(Client_Height(), 3120 - 555);
    EXPECT_EQ(twips::Top(Set_Button()), 2070);
    EXPECT_EQ(Colour("txtMRC"), Black_Text);
    EXPECT_FALSE(Set_Button()->font().bold());
    // A successful open shows no message at all.
    EXPECT_TRUE(messages.empty());
}

TEST_F(MiWindowTest, HClassShowsStepModeAndTheSmallWindow) {
    Attach('H', "2.0.00").Settings().User = {30, 6, 256, 1, 500, 0, 0};
    Open();
    EXPECT_EQ(Find<QGroupBox>("fraMotorInterface")->title(), "Motor Interface (v2.0.00) Settings:");
    EXPECT_TRUE(Shown("optHalfFull_0"));
    EXPECT_TRUE(Find<QRadioButton>("optHalfFull_0")->isChecked());
    EXPECT_FALSE(Shown("cboMSEL"));
    EXPECT_TRUE(Shown("optCW_CCW_0"));
    EXPECT_FALSE(Shown("fraFault"));
    EXPECT_EQ(Client_Height(), 2640 - 555);
    EXPECT_EQ(twips::Top(Set_Button()), 1590);
}

TEST_F(MiWindowTest, EntryMarksKeysAndSet) {
    MotorInterfaceModel& model = Attach('L', "3.0.00");
    // Set before Open; the PWM view is opened later through mView_2.
    state.Show_PWM_View = true;
    Open();
    // 101 lies above the run current's range of 1 to 100 percent, so the box turns red and Set is
    // disabled.
    Box("txtMRC")->setText("101");
    EXPECT_EQ(Colour("txtMRC"), Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    // 61 is valid and differs from the drive's value, so the box turns blue and Set is enabled
    // with a bold font.
    Box("txtMRC")->setText("61");
    EXPECT_EQ(Colour("txtMRC"), Blue_Text);
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_TRUE(Set_Button()->font().bold());
    // 65001 is rejected while 65000 is accepted; the accepted delay shows in dark blue rather than
    // blue.
    Box("txtHCDT")->setText("65001");
    EXPECT_EQ(Colour("txtHCDT"), Red_Text);
    Box("txtHCDT")->setText("65000");
    EXPECT_EQ(Colour("txtHCDT"), Dark_Blue_Text);

    // The user ID: two characters are not enough once the box is left.
    QLineEdit* id = Box("mskUserID");
    // Focus is moved out after typing and events are processed, so the box's leaving check runs.
    // Only that check finds the two-character ID too short.
    id->setFocus();
    id->setText("A");
    QTest::keyClicks(id, "B");
    Box("txtMRC")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Colour("mskUserID"), Dark_Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    id->setText("AB7");
    EXPECT_TRUE(Set_Button()->isEnabled());

    // Set sends one 0x80 write and the model takes the typed values. Afterwards the boxes read as
    // unchanged, and Set loses its bold font.
    Set_Button()->click();
    EXPECT_EQ(Requests(0x80).size(), 1u);
    EXPECT_EQ(model.Settings().User.MRC, 61u);
    EXPECT_EQ(model.Settings().User.HCDT, 65000u);
    EXPECT_EQ(model.Settings().User_ID, "AB7");
    EXPECT_EQ(Colour("txtMRC"), Black_Text);
    EXPECT_FALSE(Set_Button()->font().bold());

    // PWM boxes take hexadecimal digits only and show two on leaving.
    Find<QAction>("mView_2")->trigger();
    EXPECT_TRUE(Shown("fraPWM"));
    QLineEdit* pwm = Box("txtPWM_0");
    pwm->setFocus();
    pwm->selectAll();
    // "G" is not a hexadecimal digit and is dropped, leaving "1".
    QTest::keyClicks(pwm, "1G");
    EXPECT_EQ(pwm->text(), "1");
    pwm->selectAll();
    QTest::keyClicks(pwm, "a");
    // Return moves the focus to the next PWM register. Leaving pads the single "a" to the two
    // upper-case digits "0A".
    QTest::keyClick(pwm, Qt::Key_Return);
    EXPECT_TRUE(Box("txtPWM_1")->hasFocus());
    EXPECT_EQ(pwm->text(), "0A");
}

// Enter in a box or the microstep list moves the focus as the rows say:
// between the currents, from the delay and the list back to the run current,
// round the four PWM registers.
TEST_F(MiWindowTest, EnterMovesTheFocus) {
    // One Enter step: the control that has the focus, where the focus must land, and whether the
    // PWM view must be shown first.
    struct Move {
        const char* From;
        const char* To;
        bool PWM_View;
    };
    const Move moves[] = {
        {"txtMRC", "txtMHC", false},    {"txtMHC", "txtMRC", false},
        {"txtHCDT", "txtMRC", false},   {"cboMSEL", "txtMRC", false},
        {"txtPWM_0", "txtPWM_1", true}, {"txtPWM_1", "txtPWM_2", true},
        {"txtPWM_2", "txtPWM_3", true}, {"txtPWM_3", "txtPWM_0", true},
    };
    // Each move gets a fresh drive and window, which is deleted at the end of the pass, so no
    // focus state carries over between moves.
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.From) + " -> " + m.To);
        state.Show_PWM_View = true;
        Attach('M', "3.1.05");
        Open();
        // The window is made active because QApplication::focusWidget reports focus only in the
        // active window.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        if (m.PWM_View) {
            // View 2 shows the PWM registers, whose boxes the PWM moves use.
            window->mView_Click(2);
        }
        QWidget* from = Find(m.From);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Find(m.To));
        // Deleting through the guarded pointer nulls it, so the next pass's Open builds a new
        // window.
        delete window.data();
    }
}

// Enter in the user ID goes on to Set only with an entry that can be
// written; otherwise the focus stays in the box (a Set disabled under the
// focus would hand it on to Exit, and the next Space closed the editor).
TEST_F(MiWindowTest, EnterInTheUserIdMovesOnOnlyWithAWritableEntry) {
    struct Case {
        const char* Text;
        bool Factory;
        bool Writable;
    };
    // "AB" is too short and "KVL" is refused outside factory mode. "kvl" is accepted in factory
    // mode, and "AB7" is accepted in either mode.
    const Case cases[] = {
        {"AB", false, false}, {"KVL", false, false}, {"kvl", true, true}, {"AB7", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Factory mode is set before Open, so the window opens in it.
        state.Factory_Mode = c.Factory;
        Attach('M', "3.0.00").Settings().User_ID = "AB1";
        Open();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QLineEdit* id = Box("mskUserID");
        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, c.Text);
        QTest::keyClick(id, Qt::Key_Return);
        QApplication::processEvents();
        // With a writable entry, the focus must be on Set; otherwise it must still be in the ID
        // box.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.Writable ? static_cast<QWidget*>(Set_Button()) : id);
        EXPECT_EQ(Set_Button()->isEnabled(), c.Writable);
        EXPECT_EQ(Colour("mskUserID"), c.Writable ? Blue_Text : Dark_Red_Text);
        delete window.data();
    }
}

TEST_F(MiWindowTest, CloseAsksAboutALoadedSetupAndSavesWhatIsShown) {
    Attach('M', "3.0.00");
    Open();
    // The setup file is written into the start folder with a [Setup] section and one MRC key.
    QFile file(QDir(Start_Dir()).filePath("Job.mot"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Setup]\r\nMRC=77\r\n");
    file.close();
    state.MI_Setup_File = "Job.mot";
    // Loading the named setup fills txtMRC with 77 and flags the setup as changed, which is why
    // closing will ask.
    window->Controller().Load_Setup();
    EXPECT_TRUE(state.Setup_Changed);
    EXPECT_EQ(Text("txtMRC"), "77");
    int asked = 0;
    // Replaces the question box with a lambda that counts its calls, checks the text and answers
    // Yes, so closing goes on to save.
    window->File_Menu().Ask = [&asked](const QString& text, const QString&,
                                       QMessageBox::StandardButtons, QMessageBox::Icon) {
        ++asked;
        EXPECT_EQ(text, "Setup Changed!\r\nSave Changes?");
        return QMessageBox::Yes;
    };
    // close returns true, so the window accepted being closed after the save.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 1);
    QFile saved(QDir(Start_Dir()).filePath("Job.mot"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The saved file is rewritten under a [MotorInterface] section and keeps the loaded MRC=77.
    // MotorInterface.Ini is written to the start folder as well.
    EXPECT_TRUE(bytes.startsWith("[MotorInterface]\r\n"));
    EXPECT_TRUE(bytes.contains("MRC=77\r\n"));
    EXPECT_TRUE(QFile::exists(QDir(Start_Dir()).filePath("MotorInterface.Ini")));
}

}  // namespace
