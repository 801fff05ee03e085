// Opening the editor on each firmware generation and type: frames, heights,
// captions and values.
#include <QMenu>
#include <QTimer>
#include <set>
#include <tuple>

#include "sc_window_fixture.h"
#include "speed_control/sc_settings.h"
#include "widget_names.h"
#include "windows/speed_control/sc_geometry.h"

namespace {

// One device under test: its letter and firmware text, the window height in twips it should open
// at, the settings frame's caption, and the controls that must be shown or hidden.
struct LayoutCase {
    const char* Name;
    char Letter;
    const char* Version;
    int Height;
    const char* Settings_Caption;
    std::vector<const char*> Shown;
    std::vector<const char*> Hidden;
};

// GoogleTest prints a parameter with PrintTo in failure messages; this prints only the case name
// instead of the raw struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.Name;
}

// Runs FramesHeightAndCaption once for each entry of Layout_Cases.
class ScLayoutTest : public ScWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScLayoutTest, FramesHeightAndCaption) {
    const LayoutCase& c = GetParam();
    Attach(c.Letter, c.Version);
    // Every case, the version-3 one included, gets the same in-range settings before the window
    // reads them.
    Use_Pre3_Settings();
    Open();
    // An empty list means opening raised no dialog.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Window_Height(), c.Height);
    EXPECT_EQ(Find<QGroupBox>("fraSpeedControl")->title(), c.Settings_Caption);
    for (const char* name : c.Shown) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    for (const char* name : c.Hidden) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    // The buttons sit at the bottom, the status label beside them.
    const int button_top = twips::Top(Find("cmdSpeedControl_0"));
    // The buttons' top is the window height less the button height and a 120-twip margin, so for
    // U_2_0 it is 5300 − (button height + 120); the status label sits 60 twips lower.
    EXPECT_EQ(button_top, c.Height - (twips::Height(Find("cmdSpeedControl_0")) + 120));
    EXPECT_EQ(twips::Top(Find("lblCommunications")), button_top + 60);
    EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
    EXPECT_TRUE(state.Connected);
}

const LayoutCase Layout_Cases[] = {
    {"U_2_0",
     'U',
     "2.0",
     5300,
     "Analog Speed Control (v2.0.00) Settings:",
     {"fraSpeedControl", "fraMSEL", "fraDCLT", "fraSources", "fraInputMode", "fraMotor1_Dir",
      "fraMotor2_Dir", "fraFault", "optChannel_1_Mode_2"},
     {"fraHlf_Ful", "fraAnalog", "fraUserID"}},
    {"u_2_0",
     'u',
     "2.0",
     4670,
     "Analog Speed Control (v2.0.00) Settings:",
     {"fraSources", "fraInputMode", "fraMotor1_Dir", "fraFault"},
     {"fraMotor2_Dir"}},
    {"S_2_0",
     'S',
     "2.0",
     3990,
     "Analog Speed Control (v2.0.00) Settings:",
     {"fraSpeedControl", "fraFault", "fraDCLT"},
     {"fraSources", "fraInputMode", "fraMotor1_Dir", "fraMotor2_Dir"}},
    {"s_2_0",
     's',
     "2.0",
     3990,
     "Analog Speed Control (v2.0.00) Settings:",
     {"fraInputMode", "fraFault", "optChannel_1_Mode_2"},
     {"fraSources", "fraMotor1_Dir"}},
    {"U_1_1",
     'U',
     "1.1.00",
     3990,
     "Analog Speed Control (v1.1.00) Settings:",
     {"fraSpeedControl", "fraMSEL"},
     {"fraDCLT", "fraSources", "fraInputMode", "fraMotor1_Dir", "fraFault"}},
    {"U_1_5",
     'U',
     "1.5",
     3990,
     "Analog Speed Control (v1.5.00) Settings:",
     {"fraSpeedControl", "fraDCLT", "fraMSEL"},
     {"fraSources", "fraInputMode", "fraMotor1_Dir", "fraMotor2_Dir", "fraFault"}},
    {"U_3_1_05",
     'U',
     "3.1.05",
     4200,
     "Analog Speed Control (v3.1.05) Settings:",
     {"fraAnalog", "fraFault", "fraUserID", "fraDir2"},
     {"fraSpeedControl", "fraMotion", "fraIO", "fraPWM", "fraAntiStall", "fraMSEL", "fraDCLT"}},
};

// The suffix after the slash comes from the case name; GoogleTest accepts only letters, digits and
// underscores there, hence names like U_2_0.
INSTANTIATE_TEST_SUITE_P(Devices, ScLayoutTest, ::testing::ValuesIn(Layout_Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Where the pre-3 frames go for each type, and the captions that follow the
// motor count.
TEST_F(ScWindowTest, Pre3PlacementFollowsTheType) {
    // A null caption skips the caption and position checks for that type.
    struct Case {
        char Letter;
        const char* Motor1_Caption;
        const char* Source1_Caption;
        int Input_Left;
    };
    const Case cases[] = {
        {'U', "Motor 1 Direction:", "A1 && PWM", 4305},
        {'u', "Motor Direction:", "PWM", 4305},
        {'S', nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Letter);
        Attach(c.Letter, "2.0");
        Use_Pre3_Settings();
        Open();
        QWidget* fault = Find("fraFault");
        QWidget* motor1 = Find("fraMotor1_Dir");
        if (c.Motor1_Caption != nullptr) {
            EXPECT_EQ(Find<QGroupBox>("fraMotor1_Dir")->title(), c.Motor1_Caption);
            EXPECT_EQ(Find<QRadioButton>("optSources_1")->text(), c.Source1_Caption);
            EXPECT_EQ(twips::Left(Find("fraInputMode")), c.Input_Left);
        }
        // U puts Fault under Motor 1 with a 30-twip gap, u puts it beside Motor 1 at the same top,
        // and S puts it at the top of the Sources frame, which S hides.
        if (c.Letter == 'U') {
            EXPECT_EQ(twips::Top(fault), twips::Top(motor1) + twips::Height(motor1) + 30);
            EXPECT_EQ(Find<QGroupBox>("fraMotor2_Dir")->title(), "Motor 2 Direction:");
        } else if (c.Letter == 'u') {
            EXPECT_EQ(twips::Top(fault), twips::Top(motor1));
        } else {
            EXPECT_EQ(twips::Top(fault), twips::Top(Find("fraSources")));
        }
        delete window.data();
    }
}

// The values of the reply reach the boxes; the fault shows in green.
TEST_F(ScWindowTest, Pre3ValuesAreShown) {
    Attach('U', "2.0");
    Use_Pre3_Settings();
    SpeedControlSettings& s = device->Settings();
    s.ACCL = 4000;
    s.VM = 12000;
    s.VI = 300;
    s.MRC = 60;
    s.MHC = 10;
    s.FullScale = 1000;
    s.Center = 512;
    s.DB = 7;
    s.DCLT = 1;
    s.MSEL = 256;
    // Flags is read back only through the option buttons checked below.
    s.Flags = 0x41;
    Open();
    // Range comes from Use_Pre3_Settings; black text means a read value carries no mark.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtAccl", "4000"}, {"txtVM", "12000"}, {"txtVI", "300"},
        {"txtRange", "3"},   {"txtMRC", "60"},   {"txtMHC", "10"},
        {"txtAD_0", "1000"}, {"txtAD_1", "512"}, {"txtAD_2", "7"},
    };
    for (const auto& [name, text] : boxes) {
        EXPECT_EQ(Text(name), text) << name;
        EXPECT_EQ(Colour(name), Black_Text) << name;
    }
    EXPECT_EQ(Find<QComboBox>("cboMSEL")->currentText(), "256");
    EXPECT_TRUE(Find<QRadioButton>("optDCLT_1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optSources_1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optMtr1_Dir_1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optMtr2_Dir_0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optChannel_1_Mode_0")->isChecked());
    // The fault text is whatever the shared state holds as Fault_Short after the read.
    EXPECT_EQ(Text("txtFault"), state.Fault_Short);
    // 0x008000 is green with the alpha masked off, as in Colour.
    EXPECT_EQ(Find("txtFault")->palette().color(QPalette::Text).rgb() & 0xFFFFFF, 0x008000u);
    EXPECT_TRUE(Set_Button()->isEnabled());
    // After a plain read Set is enabled but not bold, unlike after an accepted initialisation with
    // valid results.
    EXPECT_FALSE(Set_Button()->font().bold());
}

TEST_F(ScWindowTest, Version3ValuesCaptionsAndFault) {
    Attach('U', "3.1.05");
    SpeedControlSettings& s = device->Settings();
    s.VM = 40000;
    s.HCDT = 65000;
    s.User_ID = "ABC";
    s.Ratio_x1000 = 1500;
    s.Input_Clk = 2;
    device->Set_Fault(0x81);
    Open();
    EXPECT_EQ(Text("txtG7T_VM"), "40000");
    EXPECT_EQ(Text("txtG7T_HCDT"), "65000");
    // Ratio_x1000 of 1500 shows divided by 1000 with three decimals: "1.500".
    EXPECT_EQ(Text("txtG7T_Ratio"), "1.500");
    EXPECT_EQ(Find<QComboBox>("cboInputClk")->currentIndex(), 2);
    EXPECT_EQ(Text("mskUserID"), "ABC");
    // Version-3 frame captions carry the firmware text and the User ID together in brackets.
    EXPECT_EQ(Find<QGroupBox>("fraAnalog")->title(),
              "Analog Speed Control [v3.1.05 ABC] Analog Settings:");
    EXPECT_EQ(Find<QGroupBox>("fraAntiStall")->title(),
              "Analog Speed Control [v3.1.05 ABC] AntiStall Settings:");
    EXPECT_EQ(Find<QPushButton>("cmdSpeedControl_0")->text(), "Factory");
    // Fault sits 45 twips below the analog frame, which starts at top 30.
    EXPECT_EQ(twips::Top(Find("fraFault")), 30 + twips::Height(Find("fraAnalog")) + 45);
    EXPECT_EQ(twips::Top(Find("fraUserID")), twips::Top(Find("fraFault")));
    // This device's fault shows in dark red, 0x800000, unlike the green of the old-layout test.
    EXPECT_EQ(Find("txtFault")->palette().color(QPalette::Text).rgb() & 0xFFFFFF, 0x800000u);
    EXPECT_TRUE(Action("mnuUpgrade")->isVisible());
    // The analog view is selected on opening, and this device is not offered the PWM view.
    EXPECT_TRUE(Action("mView_1")->isChecked());
    EXPECT_FALSE(Action("mView_4")->isVisible());

    // Further reads replace the bracketed part; they never pile up, also
    // with brackets inside the User ID.
    for (const char* id : {"XYZ", "A]B", "X[]", "XYZ"}) {
        // Each ID is read twice; the caption of fraMotion, which is not on view, must still hold
        // exactly one bracket with the latest ID, also for IDs holding ']' or '[]'.
        s.User_ID = id;
        window->mnuRecall_Click();
        window->mnuRecall_Click();
        EXPECT_EQ(Find<QGroupBox>("fraMotion")->title(),
                  QStringLiteral("Analog Speed Control [v3.1.05 %1] Motion Settings:").arg(id));
    }
}

TEST_F(ScWindowTest, ViewsShowOneFrameAtATime) {
    Attach('U', "3.1.05");
    Open();
    // Index 0 is empty so each view number indexes its own frame.
    const char* frames[] = {"", "fraAnalog", "fraMotion", "fraIO", "fraPWM", "fraAntiStall"};
    // View 4 is left out; its menu entry is not shown for this device.
    for (int view : {2, 3, 5, 1}) {
        window->mView_Click(view);
        for (int i = 1; i <= 5; ++i) {
            // Only the chosen view's frame is shown, and only its menu entry is checked.
            EXPECT_EQ(Shown(frames[i]), i == view) << view << " " << frames[i];
            EXPECT_EQ(Action(QStringLiteral("mView_%1").arg(i))->isChecked(), i == view);
        }
        // Every view's frame moves to the same spot, 120 twips from the left and 30 from the top.
        EXPECT_EQ(twips::Left(Find(frames[view])), 120);
        EXPECT_EQ(twips::Top(Find(frames[view])), 30);
    }
}

}  // namespace

namespace {

// The combo boxes hold the lists that the display and the write index.
TEST_F(ScWindowTest, CombosHoldTheListsTheLogicIndexes) {
    Attach('U', "3.1.05");
    Open();
    // The input and output clock combos are both checked against SC_Clock_List.
    const std::pair<const char*, const QStringList*> combos[] = {
        {"cboMSEL", &SC_MSEL_List()},       {"cboG7T_MSEL", &SC_G7T_MSEL_List()},
        {"cboEncoder", &SC_Encoder_List()}, {"cboInputClk", &SC_Clock_List()},
        {"cboOutputClk", &SC_Clock_List()},
    };
    for (const auto& [name, list] : combos) {
        QComboBox* combo = Find<QComboBox>(name);
        QStringList items;
        // Items are gathered in order, so the comparison checks their order as well as their
        // content.
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        EXPECT_EQ(items, *list) << name;
    }
}

}  // namespace

namespace {

// Every designed control exists under its name, with its design caption and
// tooltip (before any read changes them).
// Every control a description row names exists, in each layout that shows the
// setting, and no setting has a control in a layout its row leaves out: a
// misspelt name in a row cannot go unnoticed.
TEST_F(ScWindowTest, EveryDescriptionRowHasItsControl) {
    Attach('U', "3.1.05");
    Open();
    // Each setting is checked in both layouts against the control the window built for it.
    for (const SC_Setting& setting : SC_All_Settings()) {
        for (bool v3 : {false, true}) {
            const SC_Place& place = setting.In(v3);
            const ScFieldControl& control = window->Controls().Field(setting.Field, v3);
            SCOPED_TRACE(testing::Message() << SC_Index(setting.Field) << " v3 " << v3);
            // A row with no control name for a layout must get no widget there.
            if (place.Control == nullptr) {
                EXPECT_EQ(control.Widget(), nullptr);
                continue;
            }
            ASSERT_NE(control.Widget(), nullptr) << place.Control;
            const QString name = QString::fromLatin1(place.Control);
            if (setting.Kind == SC_Kind::Option) {
                EXPECT_GE(control.Options.size(), 2u);
                for (std::size_t i = 0; i < control.Options.size(); ++i) {
                    // Option settings are radio groups of at least two buttons, named after the
                    // row's control name with _0, _1 and so on.
                    EXPECT_EQ(control.Options[i]->objectName(), name + u'_' + QString::number(i));
                }
            } else {
                // Other kinds have one widget whose object name is the row's control name.
                EXPECT_EQ(control.Widget()->objectName(), name);
            }
        }
    }
}

// No two widgets of the window share a name, in either layout: a caption or
// control given an existing name would make the tests and the accessibility
// tree find the wrong one. Each row's Enter target is a control of the same
// layout.
TEST_F(ScWindowTest, NamesAreUniqueAndEnterTargetsExist) {
    for (const char* version : {"2.0", "3.1.05"}) {
        SCOPED_TRACE(version);
        Attach('U', version);
        // The old firmware needs the in-range pre-3 settings before opening.
        if (QString::fromLatin1(version).startsWith(u'2')) {
            Use_Pre3_Settings();
        }
        Open();
        const WidgetNames names = Widget_Names(*window);
        // Repeated lists every name used more than once, so it must be empty.
        EXPECT_EQ(names.Repeated, QStringList());
        EXPECT_GT(names.Count, 100u);
        const bool v3 = QString::fromLatin1(version).startsWith(u'3');
        for (const SC_Setting& setting : SC_All_Settings()) {
            // SC_Field::Count marks a row with no Enter target.
            const SC_Field next = setting.In(v3).Enter_Next;
            if (next != SC_Field::Count) {
                SCOPED_TRACE(setting.Name);
                // A row with a target must have a text box, and the target field must have a
                // widget, in the same layout.
                EXPECT_NE(window->Controls().Field(setting.Field, v3).Text, nullptr);
                EXPECT_NE(window->Controls().Field(next, v3).Widget(), nullptr);
            }
        }
        delete window.data();
    }
}

// The rows' spots: each names a column and a line of its pane's grid, no two
// settings of a layout stand on one spot, and a setting stands in the pane
// whose read refills it (the old layout's settings frame, a version-3 view).
TEST(ScRows, SpotsStandOnTheirPanesGridOnceAndWhereTheirReadShows) {
    // Searches Pane_Grids linearly; a pane with no grid gives null, which fails the test below.
    const auto grid_of = [](SC_Pane pane) -> const sc_geometry::PaneGrid* {
        for (const sc_geometry::PaneGrid& grid : sc_geometry::Pane_Grids) {
            if (grid.Pane == pane) {
                return &grid;
            }
        }
        return nullptr;
    };
    for (bool v3 : {false, true}) {
        // Spots taken so far in this layout, keyed by pane, column and line; an insert that finds
        // its key already present fails the test.
        std::set<std::tuple<SC_Pane, int, int>> taken;
        for (const SC_Setting& setting : SC_All_Settings()) {
            const SC_Place& place = setting.In(v3);
            const SC_Spot& spot = place.Spot;
            // Settings without a spot in this layout are skipped.
            if (spot.Pane == SC_Pane::None) {
                continue;
            }
            SCOPED_TRACE(std::string(setting.Name) + (v3 ? ", version 3" : ", old layout"));
            EXPECT_NE(place.Control, nullptr);
            EXPECT_TRUE(taken.insert({spot.Pane, spot.Column, spot.Line}).second);
            const sc_geometry::PaneGrid* grid = grid_of(spot.Pane);
            ASSERT_NE(grid, nullptr);
            // Both bounds are asserted before Columns and Lines are indexed with them.
            ASSERT_LT(spot.Column, 3);
            ASSERT_LT(spot.Line, 5);
            EXPECT_GT(grid->Columns[static_cast<std::size_t>(spot.Column)].Box_Width, 0);
            EXPECT_TRUE(spot.Line == 0 || grid->Lines[static_cast<std::size_t>(spot.Line)] > 0);
            // List kinds need an item list on their spot, and every other kind must have none.
            const bool list = setting.Kind == SC_Kind::List_Number ||
                              setting.Kind == SC_Kind::List_Index ||
                              setting.Kind == SC_Kind::Typed_List;
            EXPECT_EQ(spot.Items != nullptr, list);
            // The pane must be the one its group's read refills: the old settings pane, one of the
            // three full version-3 panes, or the PWM or Anti Stall pane; any other group that has
            // a spot fails.
            switch (place.Group) {
                case SC_Group::Old:
                    EXPECT_EQ(spot.Pane, SC_Pane::Settings);
                    break;
                case SC_Group::V3_Full:
                    EXPECT_TRUE(spot.Pane == SC_Pane::Analog || spot.Pane == SC_Pane::Motion ||
                                spot.Pane == SC_Pane::IO);
                    break;
                case SC_Group::PWM:
                    EXPECT_EQ(spot.Pane, SC_Pane::PWM);
                    break;
                case SC_Group::Anti_Stall:
                    EXPECT_EQ(spot.Pane, SC_Pane::Anti_Stall);
                    break;
                default:
                    ADD_FAILURE() << "a spot for group " << place.Group;
            }
        }
    }
}

// A long list of faults shows whole: the box's text fits its width, in both
// layouts, and the tooltip keeps the full texts.
TEST_F(ScWindowTest, LongFaultListsShowWhole) {
    for (const char* version : {"2.0", "3.1.05"}) {
        SCOPED_TRACE(version);
        Attach('U', version);
        if (QString::fromLatin1(version).startsWith(u'2')) {
            Use_Pre3_Settings();
        }
        // A fault value of 127 is expected to give a fault text longer than 15 characters in both
        // layouts.
        device->Set_Fault(127);
        Open();
        QLineEdit* fault = Box("txtFault");
        ASSERT_TRUE(Shown("fraFault"));
        EXPECT_GT(fault->text().size(), 15);
        // The text's width in the box's font must fit inside the box's content area, so none of it
        // is cut off.
        EXPECT_LE(QFontMetrics(fault->font()).horizontalAdvance(fault->text()),
                  fault->contentsRect().width());
        EXPECT_FALSE(fault->toolTip().isEmpty());
        delete window.data();
    }
}

TEST_F(ScWindowTest, DesignControlsAndCaptions) {
    // The window is built without Open, so it is neither shown nor loaded and has no hooks; its
    // captions and tooltips are still the design ones.
    window = new frmSpeedControl(state, *link, image, held,
                                 Load_Hardware_Ini(state.Start_Dir).Unlock_Code);
    // A null caption only checks that the control exists.
    const std::pair<const char*, const char*> controls[] = {
        {"fraSpeedControl", "Analog Speed Control [v . . ] Settings:"},
        {"fraMSEL", "MSEL:"},
        {"fraHlf_Ful", "Drive Mode:"},
        {"optFull_Half_0", "Full Step"},
        {"optFull_Half_1", "Half Step"},
        {"fraDCLT", "DCLT:"},
        {"optDCLT_0", "Decel"},
        {"optDCLT_1", "No Decel"},
        {"fraSources", "Sources:"},
        {"optSources_0", "A1 && A2"},
        {"optSources_1", "A1 && PWM"},
        {"fraInputMode", "A1:"},
        {"optChannel_1_Mode_0", "Volts"},
        {"optChannel_1_Mode_1", "4-20 mA"},
        {"optChannel_1_Mode_2", "0-20 mA"},
        {"fraMotor1_Dir", "Motor Direction:"},
        {"fraMotor2_Dir", "Motor 2 Direction:"},
        {"optMtr1_Dir_0", "CW"},
        {"optMtr1_Dir_1", "CCW"},
        {"optMtr2_Dir_0", "CW"},
        {"optMtr2_Dir_1", "CCW"},
        {"fraAnalog", "Analog Speed Control [v] Analog Settings:"},
        {"fraMotion", "Analog Speed Control [v] Motion Settings:"},
        {"fraIO", "Analog Speed Control [v] IO Settings:"},
        {"fraPWM", "Analog Speed Control [v] Motor Settings:"},
        {"fraAntiStall", "Analog Speed Control [v] AntiStall Settings:"},
        {"fraFault", "Fault:"},
        {"fraUserID", "User ID:"},
        {"fraDir2", nullptr},
        {"cmdSpeedControl_0", "&Defaults"},
        {"cmdSpeedControl_1", "&Set"},
        {"cmdSpeedControl_2", "E&xit"},
        {"lblCommunications", "Connected - LPT1"},
        {"lblRatio", nullptr},
        {"lblAS_Units_0", nullptr},
        {"lblAS_Units_1", nullptr},
        {"lblSpeedControl_13", nullptr},
        {"lblSpeedControl_12", nullptr},
        {"lblSpeedControl_1", nullptr},
        {"lblSpeedControl_14", nullptr},
        {"lblSpeedControl_15", nullptr},
        {"lblSpeedControl_16", nullptr},
        {"lblLabels", nullptr},
        {"lblAD_RawCts", nullptr},
        {"txtFault", nullptr},
        {"mskUserID", nullptr},
        {"chkReset", nullptr},
        {"chkAntiStallEnable", nullptr},
        {"chkEM_ME", nullptr},
        {"optG7T_Sources_1", "A1 && PWM"},
        {"optG7T_Channel_1_Mode_2", "0-20 mA"},
        {"optG7T_Mtr1_Dir_1", "CCW"},
        {"optG7T_Mtr2_Dir_1", "CCW"},
    };
    for (const auto& [name, caption] : controls) {
        QWidget* control = Find(name);
        // A missing control has already failed in Find; it is skipped here so it is never
        // dereferenced.
        if (control == nullptr || caption == nullptr) {
            continue;
        }
        QString shown;
        // QGroupBox is tried before QAbstractButton, which covers push, radio and check buttons; a
        // control of any other type compares as an empty string.
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            shown = frame->title();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            shown = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            shown = label->text();
        }
        EXPECT_EQ(shown, QString::fromLatin1(caption)) << name;
    }
    const std::pair<const char*, const char*> actions[] = {
        {"mView_1", "&Analog"},      {"mView_2", "&Motion"},     {"mView_3", "&IO"},
        {"mView_4", "&PWM"},         {"mView_5", "Anti &Stall"}, {"mnuRecall", "&Recall!"},
        {"mnuUpgrade", "&Upgrade!"}, {"mnuPlusMS", "&Inc"},      {"mnuMinusMS", "D&ec"},
        {"mnuTime", "Time"},         {"mFile_0", "&Open"},       {"mFile_2", "&Save"},
        {"mFile_3", "Save &As..."},  {"mFile_5", "E&xit"},
    };
    for (const auto& [name, caption] : actions) {
        QAction* action = Action(name);
        if (action != nullptr) {
            EXPECT_EQ(action->text(), QString::fromLatin1(caption)) << name;
        }
    }
    // An empty expected tooltip requires the control to have none.
    const std::pair<const char*, const char*> tooltips[] = {
        {"txtAD_0", "Analog Fullscale: 1 to 1023 cts"},
        {"txtAD_1", "Analog Center: 0 to 1022 cts"},
        {"txtAD_2", "Analog Deadband: 0 to 255 cts"},
        {"txtMRC", "Run Current: 1 to 100 percent"},
        {"txtMHC", "Hold Current: 0 to 100 percent"},
        {"txtRange", "Range: 1 to 8"},
        {"txtAccl", "Acceleration: 2000 to 65,000 steps/sec^2"},
        {"txtVM", "Maximum Velocity: 50 to 25,000 steps/sec"},
        {"txtVI", "Initial Velocity: 50 to 25,000 steps/sec"},
        {"txtG7T_AD_0", "Analog Fullscale: 1 to 1023 cts"},
        {"txtG7T_AD_1", "Analog Center: 0 to 1022 cts"},
        {"txtG7T_AD_2", "Analog Deadband: 0 to 255 cts"},
        {"txtG7T_VM", "Maximum Velocity: VI to 5,000,000 steps/sec"},
        {"txtG7T_VI", "Initial Velocity: 0 to < VM steps/sec"},
        {"txtG7T_ACCL", "Acceleration: 91 to 1.5 x10^9 steps/sec^2"},
        {"txtG7T_DECL", "Deceleration: 91 to 1.5 x 10^9 steps/sec^2"},
        {"txtG7T_MRC", "Run Current: 1 to 100 percent"},
        {"txtG7T_MHC", "Hold Current: 0 to 100 percent"},
        {"txtG7T_HCDT", "Hold Current Delay Time: 0 to 65000 mSec"},
        {"txtG7T_Ratio", "Input Step Ratio: 0.001 to 2.000"},
        {"txtG7T_StepW", "Step Pulse Width: 0 (Square Wave), 1 to 255 * 50nSec"},
        {"txtS_S_Debounce", "Start/Stop Sw. Debounce Time: 0 (Square Wave), 0 to 255 mSec"},
        {"txtPWM_0", ""},
        {"txtRatio", ""},
        {"txtTrigger", ""},
        {"txtMaxStepPer", "50 nSec Resolution"},
        {"txtMaxEncPer", "50 nSec Resolution"},
        {"mskUserID", "First Char; AlphaNumeric, the rest can be any visible ASCII character."},
    };
    for (const auto& [name, tooltip] : tooltips) {
        if (QWidget* control = Find(name)) {
            EXPECT_EQ(control->toolTip(), QString::fromLatin1(tooltip)) << name;
        }
    }
    ASSERT_NE(Find<QMenu>("mnuViews"), nullptr);
    auto* timer = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    // Timer1 is designed with a 30000 ms interval and is idle before any initialisation.
    EXPECT_EQ(timer->interval(), 30000);
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
