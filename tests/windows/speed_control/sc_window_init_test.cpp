// Analog > Initialize against the emulated Speed Control's scripted samples.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "analog_samples.h"
#include "sc_window_fixture.h"

namespace {

using namespace analog_samples;

// Helpers that drive Analog > Initialize through the window: start it from the menu, wait on the
// emulated device's analog read count, and finish it with the Set button, whose caption is
// "Accept" while a sweep runs.
class ScInitTest : public ScWindowTest {
  protected:
    // Lets the window run until done() holds; false after 10 s.
    template <class Done>
    bool Run_Until(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10000) {
                return false;
            }
            // qWait runs the event loop, so the window's timers and reads go on while the test
            // waits; polling every 2 ms keeps each wait short.
            QTest::qWait(2);
        }
        return true;
    }
    // Also false once the window is gone, so a wait for the end finishes after a close.
    bool Running() { return !window.isNull() && window->Analog_Init().Running(); }
    void Initialize() { Action("mInit")->trigger(); }
    // Sweeps over the samples, then accepts with the centre samples queued.
    void Sweep_And_Accept(const std::vector<int>& sweep, const std::vector<int>& centre) {
        // The script must be in place before Initialize, so the sweep's first reads take these
        // samples.
        device->Set_Analog_Script(Samples(sweep));
        // Reads made earlier, such as those from opening the window, do not count toward the
        // sweep.
        const int before = device->Analog_Reads();
        Initialize();
        ASSERT_TRUE(Running());
        // For a sweep of four samples and 10 earlier reads, this waits until the count reaches 14.
        ASSERT_TRUE(Run_Until(
            [&] { return device->Analog_Reads() >= before + static_cast<int>(sweep.size()); }));
        // Queued only after the sweep has used its samples, so these are read as the centre after
        // Accept.
        device->Append_Analog_Samples(Samples(centre));
        EXPECT_EQ(Set_Button()->text(), "Accept");
        // This click ends the sweep; the wait then covers the centre sampling until the run is
        // over.
        Set_Button()->click();
        ASSERT_TRUE(Run_Until([&] { return !Running(); }));
    }
    QString Caption(int index) {
        return Find<QLabel>(QStringLiteral("lblSpeedControl_%1").arg(index))->text();
    }
};

TEST_F(ScInitTest, TeachesFullScaleCentreAndDeadband) {
    const struct {
        const char* name;
        const char* version;
        std::vector<int> sweep;
        std::vector<int> centre;
        const char* fs;
        const char* c;
        const char* db;
        // Cases that leave out the colours expect both fields in blue.
        QRgb fs_colour = Blue_Text;
        QRgb c_colour = Blue_Text;
    } cases[] = {
        {"sweep 20..1000", "3.1.05", {20, 600, 1000, 700}, Centre_500_510(), "990", "505", "10"},
        {"old layout", "2.1.03", {20, 600, 1000, 700}, Centre_500_510(), "990", "505", "10"},
        // The lowest reading equals the centre: FS is the centre plus d1.
        {"d2 zero", "3.1.05", {505, 900, 505}, std::vector<int>(50, 505), "900", "505", "0"},
        // 0x80 samples: ignored in the sweep, retries in the centre.
        {"not valid samples",
         "3.1.05",
         {20, Not_Valid, 1000, Not_Valid},
         [] {
             std::vector<int> centre = {Not_Valid, Not_Valid, Not_Valid};
             const std::vector<int> rest = Centre_500_510();
             centre.insert(centre.end(), rest.begin(), rest.end());
             return centre;
         }(),
         "990",
         "505",
         "10"},
        // Results out of range are flagged like typed entries, also a centre
        // that the box already showed as the last sweep reading; a full scale
        // equal to the device's is not marked.
        {"full scale above 1023",
         "3.1.05",
         {100, 600},
         std::vector<int>(50, 1000),
         "1400",
         "1000",
         "0",
         Red_Text,
         Blue_Text},
        {"centre at the top",
         "3.1.05",
         {0, 1023},
         std::vector<int>(50, 1023),
         "1023",
         "1023",
         "0",
         Black_Text,
         Red_Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Attach('U', c.version);
        // Pre-3 firmware gets settings inside the old limits before the window reads them.
        if (c.version[0] == '2') {
            Use_Pre3_Settings();
        }
        Open();
        const bool v3 = c.version[0] == '3';
        // The old layout shows the results in the txtAD_ boxes with its FS caption in label 13;
        // version 3 uses txtG7T_AD_ and label 14.
        const QString box = v3 ? "txtG7T_AD_" : "txtAD_";
        const int fs_label = v3 ? 14 : 13;
        Sweep_And_Accept(c.sweep, c.centre);
        EXPECT_EQ(Text(box + "0"), QString(c.fs));
        EXPECT_EQ(Text(box + "1"), QString(c.c));
        EXPECT_EQ(Text(box + "2"), QString(c.db));
        EXPECT_EQ(Colour(box + "0"), c.fs_colour);
        EXPECT_EQ(Colour(box + "1"), c.c_colour);
        // The caption, which reads MAX during the sweep, reads FS again once the run ends.
        EXPECT_EQ(Caption(fs_label), "FS");
        // A red mark on either result leaves Set disabled and not bold; otherwise it is enabled
        // and bold.
        const bool valid = c.fs_colour != Red_Text && c.c_colour != Red_Text;
        EXPECT_EQ(Set_Button()->isEnabled(), valid);
        EXPECT_EQ(Set_Button()->font().bold(), valid);
        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
        EXPECT_FALSE(window->Analog_Init().Live_Readings());
        // Nothing was written to the device.
        EXPECT_TRUE(Requests(0x80).empty());
        // Deleting here lets the next case Attach and Open afresh; the QPointer then reads null
        // for the fixture's destructor.
        delete window.data();
    }
}

TEST_F(ScInitTest, SweepShowsMaxCurrentMinInTheFieldsUnits) {
    Attach('U', "3.1.05");
    Open();
    for (int label : {3, 4, 5}) {
        // Clicking the units labels of the three analog fields switches them from counts to the
        // decimal values checked below.
        QTest::mouseClick(Find(QStringLiteral("lblUnits_%1").arg(label)), Qt::LeftButton);
    }
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    Initialize();
    EXPECT_EQ(Caption(14), "MAX");
    EXPECT_EQ(Caption(15), "CTR");
    EXPECT_EQ(Caption(16), "MIN");
    ASSERT_TRUE(Run_Until([&] { return device->Analog_Reads() >= 3; }));
    // The sweep boxes hold the highest reading, the latest one and the lowest: 1000, 600 and 20
    // counts show as 4.883, 2.930 and 0.098, each matching counts × 5 / 1024 to three places.
    EXPECT_EQ(Text("txtG7T_AD_0"), "4.883");
    EXPECT_EQ(Text("txtG7T_AD_1"), "2.930");
    EXPECT_EQ(Text("txtG7T_AD_2"), "0.098");
    device->Append_Analog_Samples(Samples(Centre_500_510()));
    Set_Button()->click();
    ASSERT_TRUE(Run_Until([&] { return !Running(); }));
    // These are the first case's results 990, 505 and 10 counts in the same units, for example 990
    // × 5 / 1024 ≈ 4.834.
    EXPECT_EQ(Text("txtG7T_AD_0"), "4.834");
    EXPECT_EQ(Text("txtG7T_AD_1"), "2.466");
    EXPECT_EQ(Text("txtG7T_AD_2"), "0.049");
}

// Without Accept, Timer1 ends the sweep (its interval shortened here).
TEST_F(ScInitTest, TimerEndsTheSweep) {
    Attach('U', "3.1.05");
    Open();
    // Timer1's design interval is 30000 ms; 100 ms lets the sweep end quickly without Accept.
    Find<QTimer>("Timer1")->setInterval(100);
    device->Set_Analog_Script(Samples({20, 1000, 505}));
    Initialize();
    EXPECT_EQ(Set_Button()->text(), "Accept");
    ASSERT_TRUE(Run_Until([&] { return !Running(); }));
    // Once the run ends the button gets its Set caption back and the timer has stopped.
    EXPECT_EQ(Set_Button()->text(), "&Set");
    EXPECT_FALSE(Find<QTimer>("Timer1")->isActive());
    EXPECT_EQ(Text("txtG7T_AD_1"), "505");
    EXPECT_EQ(Text("txtG7T_AD_0"), "990");
}

TEST_F(ScInitTest, OneInitialisationAtATime) {
    Attach('U', "3.1.05");
    Open();
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    // Start succeeds only when no run is in progress; the second call finds the first still
    // running.
    EXPECT_TRUE(window->Analog_Init().Start());
    EXPECT_FALSE(window->Analog_Init().Start());
    Initialize();  // refused as well
    ASSERT_TRUE(Run_Until([&] { return device->Analog_Reads() >= 3; }));
    // Other commands stay live: Recall! reads the device meanwhile.
    const auto reads = Requests(0x40).size();
    window->mnuRecall_Click();
    EXPECT_EQ(Requests(0x40).size(), reads + 1);
    EXPECT_TRUE(Running());
    // Set must not write the sweep's values while the centre is sampled.
    device->Append_Analog_Samples(Samples(Centre_500_510()));
    Set_Button()->click();
    // The second click lands during the centre sampling.
    Set_Button()->click();
    ASSERT_TRUE(Run_Until([&] { return !Running(); }));
    EXPECT_TRUE(Requests(0x80).empty());
}

TEST_F(ScInitTest, DeviceStopsAnswering) {
    const struct {
        const char* name;
        bool in_sweep;
        const char* message;
    } cases[] = {
        {"during the sweep", true, "Could not reconnect to Speed Control."},
        {"during the centre sampling", false, "Port not Connected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Attach('U', "3.1.05");
        Open();
        // Set is disabled before (an invalid field) and gets that state back.
        Box("txtG7T_MRC")->setText("0");
        ASSERT_FALSE(Set_Button()->isEnabled());
        device->Set_Analog_Script(Samples({20, 1000, 700}));
        Initialize();
        // During the run the button acts as Accept and is enabled despite the invalid field.
        EXPECT_TRUE(Set_Button()->isEnabled());
        ASSERT_TRUE(Run_Until([&] { return device->Analog_Reads() >= 3; }));
        if (!c.in_sweep) {
            // Accepting directly moves the run into the centre sampling before the device goes
            // away.
            window->Analog_Init().Accept();
            Set_Button()->setText("&Set");
        }
        // With no slave on the lines, the window's next read gets no answer from the device.
        port_io.Attach_Slave(nullptr);
        ASSERT_TRUE(Run_Until([&] { return !Running(); }));
        ASSERT_FALSE(messages.empty());
        // A failure in the sweep reports a reconnect failure; one in the centre sampling reports
        // the port as not connected.
        EXPECT_TRUE(messages.back().Text.startsWith(c.message));
        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Disconnected");
        // Set is disabled again, as it was with the invalid field before the run.
        EXPECT_FALSE(Set_Button()->isEnabled());
        EXPECT_EQ(Caption(14), "FS");
        // The boxes keep the sweep's last values; nothing is applied.
        EXPECT_EQ(Text("txtG7T_AD_0"), "1000");
        EXPECT_EQ(Text("txtG7T_AD_2"), "20");
        EXPECT_FALSE(window->Analog_Init().Live_Readings());
        delete window.data();
    }
}

// Four not-valid centre samples: nothing is applied and no failure shown,
// but the sweep's readings left in the boxes are checked like entries, so
// the Set button follows the marks again.
TEST_F(ScInitTest, NoValidCentreSampleLeavesTheSetButtonToTheMarks) {
    const struct {
        const char* name;
        std::vector<int> sweep;
        bool other_field_invalid;
        bool set_enabled;
        QRgb centre_colour;
    } cases[] = {
        {"another field invalid", {20, 1000, 600}, true, false, Blue_Text},
        {"centre reading above 1022", {20, 1023}, false, false, Red_Text},
        {"readings in range", {20, 1000, 600}, false, true, Blue_Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Attach('U', "3.1.05");
        Open();
        if (c.other_field_invalid) {
            Box("txtG7T_MRC")->setText("0");
        }
        // Four not-valid samples form the whole centre, so no centre value can be taken.
        Sweep_And_Accept(c.sweep, {Not_Valid, Not_Valid, Not_Valid, Not_Valid});
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Find<QLabel>("lblCommunications")->text(), "Connected - LPT1");
        EXPECT_EQ(Caption(14), "FS");
        // Set follows the field marks: it is disabled when any field is marked, including the
        // sweep's centre reading of 1023.
        EXPECT_EQ(Set_Button()->isEnabled(), c.set_enabled);
        EXPECT_EQ(Set_Button()->font().bold(), c.set_enabled);
        EXPECT_EQ(Colour("txtG7T_AD_1"), c.centre_colour);
        EXPECT_TRUE(Requests(0x80).empty());
        delete window.data();
    }
}

TEST_F(ScInitTest, ClosingTheWindowEndsIt) {
    Attach('U', "3.1.05");
    Open();
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    Initialize();
    ASSERT_TRUE(Run_Until([&] { return device->Analog_Reads() >= 3; }));
    // Closing destroys the window, which turns the QPointer null.
    window->close();
    ASSERT_TRUE(Run_Until([&] { return window.isNull(); }));
    const int reads = device->Analog_Reads();
    // No read in the next 20 ms shows that nothing keeps sampling the device after the window is
    // gone.
    QTest::qWait(20);
    EXPECT_EQ(device->Analog_Reads(), reads);
}

}  // namespace
