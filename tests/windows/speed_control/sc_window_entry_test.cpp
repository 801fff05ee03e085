// Field entry on the real widgets: checks, colours, the Set button, keys,
// focus and the unit labels.
#include <QFocusEvent>
#include <QTest>

#include "sc_window_fixture.h"

namespace {

// Sends a focus-out event straight to the widget without moving the focus. This runs the widget's
// leaving handlers even when the window is not active.
void Leave(QWidget* widget) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

// Adds two ways of opening the window. One uses a version 3 drive. The other uses a "2.0" drive
// with Use_Pre3_Settings applied before Open, so the window opens with the older layout.
class ScEntryTest : public ScWindowTest {
  protected:
    void Open_V3() {
        Attach('U', "3.1.05");
        Open();
    }
    void Open_Pre3() {
        Attach('U', "2.0");
        Use_Pre3_Settings();
        Open();
    }
};

TEST_F(ScEntryTest, OutOfRangeHcdtTurnsRedAndDisablesSet) {
    Open_V3();
    // 65001 is out of range: the box turns red and Set is disabled.
    Box("txtG7T_HCDT")->setText("65001");
    EXPECT_EQ(Colour("txtG7T_HCDT"), Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    // 600 is valid and differs from the device, so it is marked blue and Set turns bold.
    Box("txtG7T_HCDT")->setText("600");
    EXPECT_EQ(Colour("txtG7T_HCDT"), Blue_Text);
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_TRUE(Set_Button()->font().bold());
    // Typing the device's own value back clears the change mark: the text turns black and Set
    // loses its bold font.
    Box("txtG7T_HCDT")->setText("500");  // the device's value again
    EXPECT_EQ(Colour("txtG7T_HCDT"), Black_Text);
    EXPECT_FALSE(Set_Button()->font().bold());
}

TEST_F(ScEntryTest, BadEntriesNeverEnableSet) {
    Open_V3();
    // Each bad text is typed into each box in turn, and the box's previous text is restored after
    // each try.
    const char* boxes[] = {"txtG7T_VM",    "txtG7T_ACCL",     "txtG7T_MRC",  "txtG7T_StepW",
                           "txtG7T_Ratio", "txtS_S_Debounce", "txtG7T_AD_0", "txtG7T_AD_2"};
    const char* texts[] = {"abc", "-5", "1e300", "0.0001", "99999999999999999999"};
    for (const char* box : boxes) {
        for (const char* text : texts) {
            const QString before = Text(box);
            Box(box)->setText(text);
            // The check is that Set's state always matches the invalid mask, not that every text
            // is rejected in every box.
            const bool invalid = window->Masks().Invalid_Mask.any();
            EXPECT_EQ(Set_Button()->isEnabled(), !invalid) << box << " " << text;
            Box(box)->setText(before);
        }
    }
    // Two invalid fields keep Set disabled until both are corrected.
    Box("txtG7T_MRC")->setText("0");
    Box("txtG7T_MHC")->setText("101");
    Box("txtG7T_MRC")->setText("25");
    EXPECT_FALSE(Set_Button()->isEnabled());
    Box("txtG7T_MHC")->setText("5");
    EXPECT_TRUE(Set_Button()->isEnabled());
}

// An emptied box holds no value: red, Set disabled and named in its tooltip,
// and no shortcut writes it.
TEST_F(ScEntryTest, AnEmptiedBoxIsNoValue) {
    Open_V3();
    for (const char* box : {"txtG7T_MRC", "txtG7T_HCDT", "txtG7T_VM"}) {
        SCOPED_TRACE(box);
        const QString before = Text(box);
        // Emptying the box makes it red, disables Set and puts a "Not valid: " tooltip on Set.
        Box(box)->setText("");
        EXPECT_EQ(Colour(box), Red_Text);
        EXPECT_FALSE(Set_Button()->isEnabled());
        EXPECT_TRUE(Set_Button()->toolTip().startsWith("Not valid: "));
        device->Clear_Transactions();
        // Alt+S is sent to the window; no 0x80 write may follow.
        QTest::keyClick(window.data(), Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Requests(0x80).empty());
        // Restoring the old text returns the box to black and enables Set again.
        Box(box)->setText(before);
        EXPECT_EQ(Colour(box), Black_Text);
        EXPECT_TRUE(Set_Button()->isEnabled());
    }
}

TEST_F(ScEntryTest, RangeSetsVelocityLimitsAndTooltips) {
    Open_Pre3();
    // A range of 5 caps the maximum velocity at 5000 steps/sec, so the 20000 already in txtVM
    // turns red.
    Box("txtRange")->setText("5");
    EXPECT_EQ(Box("txtVM")->toolTip(), "Maximum Velocity: 10 to 5000 steps/sec");
    EXPECT_EQ(Colour("txtVM"), Red_Text);  // 20000 is above range 5
    // A range of 2.5 gives the same velocity limits as 5, per the tooltip.
    Box("txtRange")->setText("2.5");
    EXPECT_EQ(Box("txtVM")->toolTip(), "Maximum Velocity: 10 to 5000 steps/sec");
    // 9 is out of range for the range field itself.
    Box("txtRange")->setText("9");
    EXPECT_EQ(Colour("txtRange"), Red_Text);
    // With a range of 3, the 20000 in txtVM is valid again, and the initial velocity's tooltip
    // shows 50 to 25000.
    Box("txtRange")->setText("3");
    EXPECT_EQ(Colour("txtVM"), Black_Text);
    EXPECT_EQ(Box("txtVI")->toolTip(), "Initial Velocity: 50 to 25000 steps/sec");
    EXPECT_TRUE(Set_Button()->isEnabled());
}

TEST_F(ScEntryTest, EncoderSetsTheAntiStallRatio) {
    Open_V3();
    // View 5 is the anti-stall view, where the encoder list and the ratio fields live.
    window->mView_Click(5);
    Find<QComboBox>("cboG7T_MSEL")->setCurrentText("10");
    // A microstep choice of 10 with 1000 encoder lines gives an encoder-to-motor ratio of 2 and a
    // trigger of 1, checks EM_ME, and stores 1000 lines in the image.
    Find<QComboBox>("cboEncoder")->setEditText("1000");
    EXPECT_EQ(Find<QLabel>("lblRatio")->text(), "Ratio - E to M");
    EXPECT_EQ(Text("txtRatio"), "2");
    EXPECT_EQ(Text("txtTrigger"), "1");
    EXPECT_TRUE(Find<QCheckBox>("chkEM_ME")->isChecked());
    EXPECT_EQ(image.Encoder_Lines, 1000);
    // A click on EM_ME puts it back.
    Find<QCheckBox>("chkEM_ME")->click();
    EXPECT_TRUE(Find<QCheckBox>("chkEM_ME")->isChecked());
    // A ratio of 3 is rejected for this encoder and microstep pair.
    Box("txtRatio")->setText("3");
    EXPECT_EQ(Colour("txtRatio"), Red_Text);

    // Without a microstep count the typed lines are still taken; the ratio
    // and the fields it sets stay as they were.
    Box("txtRatio")->setText("2");
    // Clearing the microstep selection leaves the window without a count to derive the ratio from.
    Find<QComboBox>("cboG7T_MSEL")->setCurrentIndex(-1);
    // The typed 777 still reaches the image. The ratio and its label keep the values from the last
    // derivation.
    Find<QComboBox>("cboEncoder")->setEditText("777");
    EXPECT_EQ(image.Encoder_Lines, 777);
    EXPECT_EQ(Text("txtRatio"), "2");
    EXPECT_EQ(Find<QLabel>("lblRatio")->text(), "Ratio - E to M");
}

TEST_F(ScEntryTest, PwmKeysAndPadding) {
    Open_V3();
    window->mView_Click(4);
    QLineEdit* box = Box("txtPWM_0");
    box->clear();
    // Keys other than hexadecimal digits are dropped: of "g-a" only "a" stays.
    QTest::keyClicks(box, "g-a");
    EXPECT_EQ(box->text(), "a");
    // Leaving pads the single digit to "0A". The box turns blue because the register now differs
    // from the device.
    Leave(box);
    EXPECT_EQ(box->text(), "0A");
    EXPECT_EQ(Colour("txtPWM_0"), Blue_Text);
    // Three digits do not fit a one-byte register, so the box shows dark red.
    box->setText("1FF");
    EXPECT_EQ(Colour("txtPWM_0"), Dark_Red_Text);
}

TEST_F(ScEntryTest, EnterMovesTheFocus) {
    struct Move {
        const char* From;
        const char* To;
        // Drive_Type is passed to Attach. It decides where Enter leads from txtVI in the old
        // layout, and defaults to 2 for every other move.
        int View;  // 0: the old layout
        int Drive_Type = 2;
    };
    // From txtVI the target depends on the drive type: the microstep list for 2, the step-mode
    // options for 3 and 4, and txtAccl for 1. Enter in txtTrigger keeps the focus there.
    const Move moves[] = {
        {"txtAD_0", "txtAD_1", 0},
        {"txtAD_1", "txtAD_2", 0},
        {"txtAD_2", "txtMRC", 0},
        {"txtMRC", "txtMHC", 0},
        {"txtMHC", "txtRange", 0},
        {"txtRange", "txtAccl", 0},
        {"txtAccl", "txtVM", 0},
        {"txtVM", "txtVI", 0},
        {"txtVI", "cboMSEL", 0, 2},
        {"txtVI", "optFull_Half_0", 0, 3},
        {"txtVI", "optFull_Half_0", 0, 4},
        {"txtVI", "txtAccl", 0, 1},
        {"txtG7T_AD_0", "txtG7T_AD_1", 1},
        {"txtG7T_AD_1", "txtG7T_AD_2", 1},
        {"txtG7T_AD_2", "optG7T_Sources_0", 1},
        {"txtG7T_VM", "txtG7T_VI", 2},
        {"txtG7T_VI", "cboG7T_MSEL", 2},
        {"txtG7T_ACCL", "txtG7T_DECL", 2},
        {"txtG7T_DECL", "optG7T_Mtr1_Dir_0", 2},
        {"txtG7T_MRC", "txtG7T_MHC", 2},
        {"txtG7T_MHC", "txtG7T_HCDT", 2},
        {"txtG7T_HCDT", "txtG7T_VM", 2},
        {"txtG7T_Ratio", "cboOutputClk", 3},
        {"txtG7T_StepW", "txtS_S_Debounce", 3},
        {"txtS_S_Debounce", "cboInputClk", 3},
        {"txtPWM_0", "txtPWM_1", 4},
        {"txtPWM_1", "txtPWM_2", 4},
        {"txtPWM_2", "txtPWM_3", 4},
        {"txtPWM_3", "txtPWM_0", 4},
        {"txtRatio", "txtTrigger", 5},
        {"txtTrigger", "txtTrigger", 5},
        {"txtMaxStepPer", "txtMaxEncPer", 5},
        {"txtMaxEncPer", "cboEncoder", 5},
        {"mskUserID", "cmdSpeedControl_1", 1},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.From) + " -> " + m.To);
        // View 0 needs "2.0" firmware and the older settings; every other view uses a version 3
        // drive.
        Attach('U', m.View == 0 ? "2.0" : "3.1.05", m.Drive_Type);
        if (m.View == 0) {
            Use_Pre3_Settings();
        }
        Open();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // The window opens on view 1, so only higher views are clicked.
        if (m.View > 1) {
            window->mView_Click(m.View);
        }
        QWidget* widget = Find(m.From);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QWidget* to = Find(m.To);
        QWidget* focus = QApplication::focusWidget();
        // The focus may also land on a direct child of the target, as with an editable combo box
        // and its line edit.
        EXPECT_TRUE(focus == to || (focus != nullptr && focus->parentWidget() == to));
        delete window.data();
    }
}

// The owner may delete a shown window (at the end of the program); the focus
// then leaves a field while the window is half destroyed, and its handlers
// must not run.
TEST_F(ScEntryTest, DeletingAShownWindowWithTheFocusInAFieldIsSafe) {
    // Each field is paired with the view in which it is shown.
    const std::pair<const char*, int> fields[] = {
        {"cboEncoder", 5}, {"txtPWM_0", 4}, {"txtMaxStepPer", 5}, {"mskUserID", 1}};
    for (const auto& [name, view] : fields) {
        SCOPED_TRACE(name);
        Open_V3();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->mView_Click(view);
        QWidget* field = Find(name);
        field->setFocus();
        // A keystroke into whatever holds the focus leaves the field with an edit it has not yet
        // left.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        // Deleting the window takes the focus out of the field during destruction. The test passes
        // if that does not crash and the pointer is then null.
        delete window.data();
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(ScEntryTest, UserIdRules) {
    struct Case {
        const char* Text;
        bool Factory;
        bool Invalid;
    };
    // "AB" is too short, and "kvl" is refused outside factory mode but accepted in it. "XY1" is
    // accepted; it differs from the device's "XYZ", so valid entries show blue.
    const Case cases[] = {
        {"AB", false, true}, {"kvl", false, true}, {"kvl", true, false}, {"XY1", false, false}};
    // Each case is checked twice: once by leaving the box and once by pressing Enter in it.
    for (const bool enter : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + (enter ? ", Enter" : ", left"));
            state.Factory_Mode = c.Factory;
            Attach('U', "3.1.05");
            device->Settings().User_ID = "XYZ";
            Open();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QLineEdit* box = Box("mskUserID");
            box->setText(c.Text);
            if (enter) {
                // Enter goes on to Set only with an entry that can be
                // written; otherwise the focus stays in the box (a disabled
                // Set would hand it on to Exit).
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(),
                          c.Invalid ? static_cast<QWidget*>(box) : Set_Button());
            } else {
                // Only the leaving check runs; the focus itself does not move.
                Leave(box);
            }
            EXPECT_EQ(Set_Button()->isEnabled(), !c.Invalid);
            EXPECT_EQ(Colour("mskUserID"), c.Invalid ? Dark_Red_Text : Blue_Text);
            delete window.data();
        }
    }
}

TEST_F(ScEntryTest, UnitLabelsSwitchUnits) {
    Open_V3();
    // 512 counts show as 2.500 Volts, so one count is 2.5/512 Volts; clicking the label again
    // shows the counts.
    Box("txtG7T_AD_0")->setText("512");
    QTest::mouseClick(Find("lblUnits_3"), Qt::LeftButton);
    EXPECT_EQ(Text("txtG7T_AD_0"), "2.500");
    EXPECT_EQ(Find<QLabel>("lblUnits_3")->text(), "Volts");
    EXPECT_TRUE(Box("txtG7T_AD_0")->toolTip().startsWith("Analog Fullscale: "));
    QTest::mouseClick(Find("lblUnits_3"), Qt::LeftButton);
    EXPECT_EQ(Text("txtG7T_AD_0"), "512");

    window->mView_Click(5);
    Box("txtMaxStepPer")->setText("1234");
    // 1234 keeps only whole 50-unit steps: 24 steps, that is 1200. The three clicks show that 1200
    // divided by 1000, then by 1000000, then as 1200 again.
    const char* cycle[] = {"1.200", "0.001200", "1200"};
    for (const char* text : cycle) {
        QTest::mouseClick(Find("lblAS_Units_0"), Qt::LeftButton);
        EXPECT_EQ(Text("txtMaxStepPer"), text);
    }
    // An empty period stays empty at a unit click and on leaving the box.
    Box("txtMaxEncPer")->clear();
    QTest::mouseClick(Find("lblAS_Units_1"), Qt::LeftButton);
    Leave(Box("txtMaxEncPer"));
    EXPECT_EQ(Text("txtMaxEncPer"), "");
    // Leaving the box rounds 1234 down to the same 1200, with no unit click needed.
    Box("txtMaxStepPer")->setText("1234");
    Leave(Box("txtMaxStepPer"));
    EXPECT_EQ(Text("txtMaxStepPer"), "1200");
}

TEST_F(ScEntryTest, SpinnersStepWithinTheirLimits) {
    Open_V3();
    // 100 is the run current's top, so Up keeps it at 100 while Down gives 99.
    Box("txtG7T_MRC")->setText("100");
    Find<UpDown>("udcG7T_MRC")->Up();
    EXPECT_EQ(Text("txtG7T_MRC"), "100");
    Find<UpDown>("udcG7T_MRC")->Down();
    EXPECT_EQ(Text("txtG7T_MRC"), "99");
    Box("txtG7T_AD_1")->setText("512");
    // In Volts, Up adds one count to 512: 513 counts × 2.5/512 = 2.505.
    QTest::mouseClick(Find("lblUnits_4"), Qt::LeftButton);  // volts
    Find<UpDown>("udcG7T_AD_1")->Up();
    EXPECT_EQ(Text("txtG7T_AD_1"), "2.505");  // one count on
}

TEST_F(ScEntryTest, InputModeRedisplaysTheAnalogFields) {
    Open_V3();
    Box("txtG7T_AD_1")->setText("204");
    // This input mode raises the analog floor to 205, per the full-scale tooltip, so the 204
    // already typed turns red.
    Find<QRadioButton>("optG7T_Channel_1_Mode_1")->setChecked(true);
    EXPECT_EQ(Colour("txtG7T_AD_1"), Red_Text);
    EXPECT_TRUE(Box("txtG7T_AD_0")->toolTip().startsWith("Analog Fullscale: 205 to 1023"));
    Box("txtG7T_AD_1")->setText("205");
    EXPECT_EQ(Colour("txtG7T_AD_1"), Blue_Text);
}

// Every entry member as text, in one list, to compare two entry records.
QStringList Flatten(const SC_Entries& e) {
    // Numbers are written as decimal text, and combo entries as index:text, so a listed and a
    // typed value with the same text still differ.
    const auto n = [](int value) { return QString::number(value); };
    const auto combo = [](const SC_Combo& c) { return QString::number(c.Index) + ":" + c.Text; };
    // The second argument selects one of the two sets each field has; both sets are listed, along
    // with the three analog unit indexes and both anti-stall unit labels.
    return {e.Text(SC_Field::Range, false),
            e.Text(SC_Field::ACCL, false),
            e.Text(SC_Field::VM, false),
            e.Text(SC_Field::VI, false),
            e.Text(SC_Field::MRC, false),
            e.Text(SC_Field::MHC, false),
            e.Text(SC_Field::FullScale, false),
            e.Text(SC_Field::Center, false),
            e.Text(SC_Field::DB, false),
            combo(e.At(SC_Field::MSEL, false)),
            n(e.Index(SC_Field::Half_Full, false)),
            n(e.Index(SC_Field::DCLT, false)),
            n(e.Index(SC_Field::Sources, false)),
            n(e.Index(SC_Field::Input_Mode, false)),
            n(e.Index(SC_Field::Mtr1_Dir, false)),
            n(e.Index(SC_Field::Mtr2_Dir, false)),
            e.Text(SC_Field::ACCL, true),
            e.Text(SC_Field::DECL, true),
            e.Text(SC_Field::VM, true),
            e.Text(SC_Field::VI, true),
            e.Text(SC_Field::MRC, true),
            e.Text(SC_Field::MHC, true),
            e.Text(SC_Field::HCDT, true),
            e.Text(SC_Field::FullScale, true),
            e.Text(SC_Field::Center, true),
            e.Text(SC_Field::DB, true),
            combo(e.At(SC_Field::MSEL, true)),
            n(e.Index(SC_Field::Sources, true)),
            n(e.Index(SC_Field::Input_Mode, true)),
            n(e.Index(SC_Field::Mtr1_Dir, true)),
            n(e.Index(SC_Field::Mtr2_Dir, true)),
            combo(e.At(SC_Field::Input_Clk, true)),
            combo(e.At(SC_Field::Output_Clk, true)),
            e.Text(SC_Field::StepW, true),
            e.Text(SC_Field::Ratio, true),
            e.Text(SC_Field::SS_Debounce, true),
            e.Text(SC_Field::User_ID, true),
            e.Text(SC_Field::PWMMSK, true),
            e.Text(SC_Field::PWMPER, true),
            e.Text(SC_Field::PWMSFRQ, true),
            e.Text(SC_Field::PWMCTL, true),
            combo(e.At(SC_Field::Encoder_Lines, true)),
            e.Text(SC_Field::AS_Ratio, true),
            e.Text(SC_Field::Trigger, true),
            e.Text(SC_Field::Max_Step_Per, true),
            e.Text(SC_Field::Max_Enc_Per, true),
            n(e.Index(SC_Field::Reset_At_HCDT, true)),
            n(e.Index(SC_Field::Anti_Stall_Enable, true)),
            n(e.Index(SC_Field::EM_ME, true)),
            n(e.Analog_Unit[0]),
            n(e.Analog_Unit[1]),
            n(e.Analog_Unit[2]),
            e.lblAS_Units[0],
            e.lblAS_Units[1]};
}

// Entries shown in the controls read back unchanged: every member has its
// control in both directions. A listed and a typed encoder count.
TEST_F(ScEntryTest, EntriesRoundTripThroughTheControls) {
    // One listed count (index 16, 1000) and one typed count (index -1, 777), so both ways of
    // holding an encoder count are covered.
    const SC_Combo encoders[] = {{16, "1000"}, {-1, "777"}};
    for (const SC_Combo& encoder : encoders) {
        SCOPED_TRACE(encoder.Text.toStdString());
        Attach('U', "3.1.05");
        Open();
        SC_Entries e;
        e.Text(SC_Field::Range, false) = "4";
        e.Text(SC_Field::ACCL, false) = "3000";
        e.Text(SC_Field::VM, false) = "9000";
        e.Text(SC_Field::VI, false) = "300";
        e.Text(SC_Field::MRC, false) = "60";
        e.Text(SC_Field::MHC, false) = "7";
        e.Text(SC_Field::FullScale, false) = "1000";
        e.Text(SC_Field::Center, false) = "300";
        e.Text(SC_Field::DB, false) = "9";
        e.At(SC_Field::MSEL, false) = {3, "8"};
        e.Index(SC_Field::Half_Full, false) = 0;
        e.Index(SC_Field::DCLT, false) = 1;
        e.Index(SC_Field::Sources, false) = 1;
        e.Index(SC_Field::Input_Mode, false) = 2;
        e.Index(SC_Field::Mtr1_Dir, false) = 1;
        e.Index(SC_Field::Mtr2_Dir, false) = 1;
        e.Text(SC_Field::ACCL, true) = "123456";
        e.Text(SC_Field::DECL, true) = "234567";
        e.Text(SC_Field::VM, true) = "40000";
        e.Text(SC_Field::VI, true) = "1500";
        e.Text(SC_Field::MRC, true) = "70";
        e.Text(SC_Field::MHC, true) = "8";
        e.Text(SC_Field::HCDT, true) = "650";
        e.Text(SC_Field::FullScale, true) = "1001";
        e.Text(SC_Field::Center, true) = "301";
        e.Text(SC_Field::DB, true) = "11";
        e.At(SC_Field::MSEL, true) = {5, "10"};
        e.Index(SC_Field::Sources, true) = 1;
        e.Index(SC_Field::Input_Mode, true) = 2;
        e.Index(SC_Field::Mtr1_Dir, true) = 1;
        e.Index(SC_Field::Mtr2_Dir, true) = 1;
        e.At(SC_Field::Input_Clk, true) = {2, "Step Up/Dn"};
        e.At(SC_Field::Output_Clk, true) = {1, "Quadrature"};
        e.Text(SC_Field::StepW, true) = "12";
        e.Text(SC_Field::Ratio, true) = "1.250";
        e.Text(SC_Field::SS_Debounce, true) = "14";
        e.Text(SC_Field::User_ID, true) = "XY9";
        e.Text(SC_Field::PWMMSK, true) = "01";
        e.Text(SC_Field::PWMPER, true) = "1F";
        e.Text(SC_Field::PWMSFRQ, true) = "C3";
        e.Text(SC_Field::PWMCTL, true) = "7E";
        e.At(SC_Field::Encoder_Lines, true) = encoder;
        e.Text(SC_Field::AS_Ratio, true) = "1";
        e.Text(SC_Field::Trigger, true) = "1";
        e.Text(SC_Field::Max_Step_Per, true) = "2000";
        e.Text(SC_Field::Max_Enc_Per, true) = "3000";
        e.Index(SC_Field::Reset_At_HCDT, true) = true;
        e.Index(SC_Field::Anti_Stall_Enable, true) = false;
        e.Index(SC_Field::EM_ME, true) = true;  // both counts give a ratio of 1 or more
        // All groups are applied and read straight back. Comparing the flattened lists makes a
        // failure show which member came back different.
        window->Apply_Entries(e, SC_Group::All);
        EXPECT_EQ(Flatten(window->Read_Entries()), Flatten(e));
        delete window.data();
    }
}

// Groups not named keep what they show.
TEST_F(ScEntryTest, ApplyEntriesWritesOnlyTheNamedGroups) {
    Open_V3();
    SC_Entries e = window->Read_Entries();
    e.Text(SC_Field::PWMPER, true) = "3C";
    e.Text(SC_Field::ACCL, true) = "123456";
    e.Text(SC_Field::User_ID, true) = "QQQ";
    // Only the PWM group is applied, so the new PWMPER appears in txtPWM_1 while the acceleration
    // and user ID boxes keep what they showed.
    window->Apply_Entries(e, SC_Group::PWM);
    EXPECT_EQ(Text("txtPWM_1"), "3C");
    EXPECT_NE(Text("txtG7T_ACCL"), "123456");
    EXPECT_NE(Text("mskUserID"), "QQQ");
}

TEST_F(ScEntryTest, AboutShowsTheBox) {
    Open_V3();
    // about_shown counts the About box being shown; one trigger must show it exactly once.
    Action("mAbout")->trigger();
    EXPECT_EQ(about_shown, 1);
}

}  // namespace
