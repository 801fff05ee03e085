// Field entry on the real widgets: checks, colours, the Set button, keys,
// focus and the unit labels.
#include <QFocusEvent>
#include <QTest>

#include "sc_window_fixture.h"

namespace {

void Leave(QWidget* widget) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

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
    Box("txtG7T_HCDT")->setText("65001");
    EXPECT_EQ(Colour("txtG7T_HCDT"), Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    Box("txtG7T_HCDT")->setText("600");
    EXPECT_EQ(Colour("txtG7T_HCDT"), Blue_Text);
    EXPECT_TRUE(Set_Button()->isEnabled());
    EXPECT_TRUE(Set_Button()->font().bold());
    Box("txtG7T_HCDT")->setText("500");  // the device's value again
    EXPECT_EQ(Colour("txtG7T_HCDT"), Black_Text);
    EXPECT_FALSE(Set_Button()->font().bold());
}

TEST_F(ScEntryTest, BadEntriesNeverEnableSet) {
    Open_V3();
    const char* boxes[] = {"txtG7T_VM",    "txtG7T_ACCL",     "txtG7T_MRC",  "txtG7T_StepW",
                           "txtG7T_Ratio", "txtS_S_Debounce", "txtG7T_AD_0", "txtG7T_AD_2"};
    const char* texts[] = {"abc", "-5", "1e300", "0.0001", "99999999999999999999"};
    for (const char* box : boxes) {
        for (const char* text : texts) {
            const QString before = Text(box);
            Box(box)->setText(text);
            const bool invalid = (window->Masks().Invalid_Mask != 0);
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

TEST_F(ScEntryTest, EmptyTextKeepsItsMarks) {
    Open_V3();
    Box("txtG7T_MRC")->setText("101");
    Box("txtG7T_MRC")->setText("");
    EXPECT_EQ(Colour("txtG7T_MRC"), Red_Text);
    EXPECT_FALSE(Set_Button()->isEnabled());
    Box("txtG7T_MRC")->setText("0");
    EXPECT_EQ(Colour("txtG7T_MRC"), Red_Text);
}

TEST_F(ScEntryTest, RangeSetsVelocityLimitsAndTooltips) {
    Open_Pre3();
    Box("txtRange")->setText("5");
    EXPECT_EQ(Box("txtVM")->toolTip(), "Maximum Velocity: 10 to 5000 steps/sec");
    EXPECT_EQ(Colour("txtVM"), Red_Text);  // 20000 is above range 5
    Box("txtRange")->setText("2.5");
    EXPECT_EQ(Box("txtVM")->toolTip(), "Maximum Velocity: 10 to 5000 steps/sec");
    Box("txtRange")->setText("9");
    EXPECT_EQ(Colour("txtRange"), Red_Text);
    Box("txtRange")->setText("3");
    EXPECT_EQ(Colour("txtVM"), Black_Text);
    EXPECT_EQ(Box("txtVI")->toolTip(), "Initial Velocity: 50 to 25000 steps/sec");
    EXPECT_TRUE(Set_Button()->isEnabled());
}

TEST_F(ScEntryTest, EncoderSetsTheAntiStallRatio) {
    Open_V3();
    window->mView_Click(5);
    Find<QComboBox>("cboG7T_MSEL")->setCurrentText("10");
    Find<QComboBox>("cboEncoder")->setEditText("1000");
    EXPECT_EQ(Find<QLabel>("lblRatio")->text(), "Ratio - E to M");
    EXPECT_EQ(Text("txtRatio"), "2");
    EXPECT_EQ(Text("txtTrigger"), "1");
    EXPECT_TRUE(Find<QCheckBox>("chkEM_ME")->isChecked());
    EXPECT_EQ(image.Encoder_Lines, 1000);
    // A click on EM_ME puts it back.
    Find<QCheckBox>("chkEM_ME")->click();
    EXPECT_TRUE(Find<QCheckBox>("chkEM_ME")->isChecked());
    Box("txtRatio")->setText("3");
    EXPECT_EQ(Colour("txtRatio"), Red_Text);
}

TEST_F(ScEntryTest, PwmKeysAndPadding) {
    Open_V3();
    window->mView_Click(4);
    QLineEdit* box = Box("txtPWM_0");
    box->clear();
    QTest::keyClicks(box, "g-a");
    EXPECT_EQ(box->text(), "a");
    Leave(box);
    EXPECT_EQ(box->text(), "0A");
    EXPECT_EQ(Colour("txtPWM_0"), Blue_Text);
    box->setText("1FF");
    EXPECT_EQ(Colour("txtPWM_0"), Dark_Red_Text);
}

TEST_F(ScEntryTest, EnterMovesTheFocus) {
    Open_V3();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    const std::pair<const char*, const char*> moves[] = {{"txtG7T_MRC", "txtG7T_MHC"},
                                                         {"txtG7T_HCDT", "txtG7T_VM"},
                                                         {"txtPWM_3", "txtPWM_0"},
                                                         {"mskUserID", "cmdSpeedControl_1"}};
    for (const auto& [from, to] : moves) {
        window->mView_Click(QString(from).startsWith("txtPWM") ? 4 : 2);
        QWidget* widget = Find(from);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Find(to)) << from;
    }
}

TEST_F(ScEntryTest, UserIdRules) {
    struct Case {
        const char* Text;
        bool Factory;
        bool Invalid;
    };
    const Case cases[] = {
        {"AB", false, true}, {"kvl", false, true}, {"kvl", true, false}, {"XY1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        state.Factory_Mode = c.Factory;
        Attach('U', "3.1.05");
        device->Settings().User_ID = "XYZ";
        Open();
        Box("mskUserID")->setText(c.Text);
        Leave(Box("mskUserID"));
        EXPECT_EQ(Set_Button()->isEnabled(), !c.Invalid);
        EXPECT_EQ(Colour("mskUserID"), c.Invalid ? Dark_Red_Text : Blue_Text);
        delete window.data();
    }
}

TEST_F(ScEntryTest, UnitLabelsSwitchUnits) {
    Open_V3();
    Box("txtG7T_AD_0")->setText("512");
    QTest::mouseClick(Find("lblUnits_3"), Qt::LeftButton);
    EXPECT_EQ(Text("txtG7T_AD_0"), "2.500");
    EXPECT_EQ(Find<QLabel>("lblUnits_3")->text(), "Volts");
    EXPECT_TRUE(Box("txtG7T_AD_0")->toolTip().startsWith("Analog Fullscale: "));
    QTest::mouseClick(Find("lblUnits_3"), Qt::LeftButton);
    EXPECT_EQ(Text("txtG7T_AD_0"), "512");

    window->mView_Click(5);
    Box("txtMaxStepPer")->setText("1234");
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
    Box("txtMaxStepPer")->setText("1234");
    Leave(Box("txtMaxStepPer"));
    EXPECT_EQ(Text("txtMaxStepPer"), "1200");
}

TEST_F(ScEntryTest, SpinnersStepWithinTheirLimits) {
    Open_V3();
    Box("txtG7T_MRC")->setText("100");
    Find<ScUpDown>("udcG7T_MRC")->Up();
    EXPECT_EQ(Text("txtG7T_MRC"), "100");
    Find<ScUpDown>("udcG7T_MRC")->Down();
    EXPECT_EQ(Text("txtG7T_MRC"), "99");
    Box("txtG7T_AD_1")->setText("512");
    QTest::mouseClick(Find("lblUnits_4"), Qt::LeftButton);  // volts
    Find<ScUpDown>("udcG7T_AD_1")->Up();
    EXPECT_EQ(Text("txtG7T_AD_1"), "2.505");  // one count on
}

TEST_F(ScEntryTest, InputModeRedisplaysTheAnalogFields) {
    Open_V3();
    Box("txtG7T_AD_1")->setText("204");
    Find<QRadioButton>("optG7T_Channel_1_Mode_1")->setChecked(true);
    EXPECT_EQ(Colour("txtG7T_AD_1"), Red_Text);
    EXPECT_TRUE(Box("txtG7T_AD_0")->toolTip().startsWith("Analog Fullscale: 205 to 1023"));
    Box("txtG7T_AD_1")->setText("205");
    EXPECT_EQ(Colour("txtG7T_AD_1"), Blue_Text);
}

TEST_F(ScEntryTest, AboutShowsTheBox) {
    Open_V3();
    Action("mAbout")->trigger();
    EXPECT_EQ(about_shown, 1);
}

}  // namespace
