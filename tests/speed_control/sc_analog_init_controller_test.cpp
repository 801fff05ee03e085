// Analog > Initialize without widgets: the initialisation's controller over
// the editor's controller against the emulated Speed Control's scripted
// samples, with a view that records what it is told.
#include "speed_control/sc_analog_init_controller.h"

#include "analog_samples.h"
#include "sc_controller_fixture.h"
#include "speed_control/sc_analog_init_view.h"
#include "speed_control/sc_units.h"

namespace {

using namespace analog_samples;

// Stands in for the window: each override records what the controller asks, and the public fields
// let a test set busy or closing and read back captions, texts, marks, results and status.
class RecordingInitView : public ScAnalogInitView {
  public:
    bool Link_Busy() const override { return Busy; }
    bool Closing() const override { return Is_Closing; }
    void Start_Sampling() override { Sampling = true; }
    void Stop_Sampling() override { Sampling = false; }
    // Starting turns Set into an enabled Accept button; ending without a result puts the &Set
    // caption back, counted in Set_Restored.
    void Show_Accept_Button() override {
        Set_Caption = "Accept";
        Set_Enabled = true;
    }
    void Restore_Set_Button() override {
        Set_Caption = "&Set";
        ++Set_Restored;
    }
    void Enable_Set_Button() override { Set_Enabled = true; }
    // Captions arrive in FS, C, DB order; the tests expect MAX, CTR, MIN while sampling and FS, C,
    // DB once it ends.
    void Show_Analog_Captions(bool v3, const std::array<const char*, 3>& captions) override {
        Captions_V3 = v3;
        for (std::size_t i = 0; i < 3; ++i) {
            Captions[i] = QString::fromLatin1(captions[i]);
        }
    }
    // The controller converts counts into these units for the texts it shows, one unit per analog
    // field.
    std::array<int, 3> Analog_Units() const override { return Units; }
    // field indexes SC_Analog_Fields; check true marks a final result and appends that field to
    // Results, while live sweep readings arrive with check false.
    void Show_Analog_Count(bool v3, int field, std::int64_t count, const QString& text,
                           bool check) override {
        const auto i = static_cast<std::size_t>(field);
        Boxes_V3 = v3;
        Counts[i] = count;
        Texts[i] = text;
        if (check) {
            Results.push_back(SC_Analog_Fields[field]);
        }
    }
    // Checks asked for without a result, as when no valid centre sample leaves the sweep readings
    // to be checked like typed entries.
    void Check_Field(SC_Field field) override { Checked.push_back(field); }
    void Show_Mark(SC_Field field, SC_Mark mark) override { Marks[field] = mark; }
    void Show_Comm_Status(SC_Comm_Status status) override { Status = status; }

    bool Busy = false;
    bool Is_Closing = false;
    bool Sampling = false;
    QString Set_Caption = "&Set";
    bool Set_Enabled = false;
    int Set_Restored = 0;
    // Starting captions equal the final ones, so a test can tell they were put back.
    std::array<QString, 3> Captions = {"FS", "C", "DB"};
    bool Captions_V3 = false;
    // All counts by default, so texts equal raw counts unless a test changes the units.
    std::array<int, 3> Units = {SC_Unit::Counts, SC_Unit::Counts, SC_Unit::Counts};
    std::array<QString, 3> Texts;
    std::array<std::int64_t, 3> Counts{};
    bool Boxes_V3 = false;
    std::vector<SC_Field> Results;  // the fields given a result, in that order
    std::vector<SC_Field> Checked;  // checks asked for on their own
    std::map<SC_Field, SC_Mark> Marks;
    std::optional<SC_Comm_Status> Status;
};

class ScAnalogInitControllerTest : public ScControllerTest {
  protected:
    // Sample turns until the initialisation ends or the device has given
    // reads samples in all; false when it ran away.
    bool Turns_Until_Reads(int reads) {
        // The 1000-turn cap turns a run that never stops into a failed assertion instead of a hung
        // test.
        for (int turn = 0; turn < 1000; ++turn) {
            // Checked before each turn, so it stops as soon as the device has served the given
            // number of reads and leaves later queued samples unread.
            if (!init.Running() || device->Analog_Reads() >= reads) {
                return true;
            }
            init.Sample_Turn();
        }
        return false;
    }
    // A target of 1 << 30 reads is never reached, so this loops until the run ends and reports
    // false if it is still running.
    bool Turns_Until_Done() { return Turns_Until_Reads(1 << 30) && !init.Running(); }
    // Sweeps over the samples, then accepts with the centre samples queued.
    void Sweep_And_Accept(const std::vector<int>& sweep, const std::vector<int>& centre) {
        // Only the sweep is scripted at start; the centre samples are appended once the sweep is
        // read, so none of them is taken as a sweep reading.
        device->Set_Analog_Script(Samples(sweep));
        ASSERT_TRUE(init.Start());
        ASSERT_TRUE(Turns_Until_Reads(static_cast<int>(sweep.size())));
        device->Append_Analog_Samples(Samples(centre));
        // Accept switches to centre sampling, which then runs until the initialisation finishes.
        init.Accept();
        ASSERT_TRUE(Turns_Until_Done());
    }

    RecordingInitView init_view;
    // Built over the fixture's editor controller and state, so tests can inspect the editor's
    // changed mask after a run.
    ScAnalogInitController init{controller, init_view, state};
};

TEST_F(ScAnalogInitControllerTest, TeachesFullScaleCentreAndDeadband) {
    // Sweep 20..1000 with centre average 505: d1 = 1000 − 505 = 495 and d2 = 505 − 20 = 485, the
    // smaller gives FS = 505 + 485 = 990, and DB is the centre spread 510 − 500 = 10.
    const struct {
        const char* Name;
        const char* Version;
        std::vector<int> Sweep;
        std::vector<int> Centre;
        std::array<QString, 3> Shown;  // FS, C, DB
    } cases[] = {
        {"sweep 20..1000", "3.1.05", {20, 600, 1000, 700}, Centre_500_510(), {"990", "505", "10"}},
        {"old layout", "2.1.03", {20, 600, 1000, 700}, Centre_500_510(), {"990", "505", "10"}},
        // The lowest reading equals the centre: FS is the centre plus d1.
        {"d2 zero", "3.1.05", {505, 900, 505}, std::vector<int>(50, 505), {"900", "505", "0"}},
        // Not-valid samples: ignored in the sweep, retries in the centre.
        {"not valid samples",
         "3.1.05",
         {20, Not_Valid, 1000, Not_Valid},
         [] {
             // Three not-valid samples come before the fifty valid ones; the three are retried, so
             // the result matches the plain case.
             std::vector<int> centre = {Not_Valid, Not_Valid, Not_Valid};
             const std::vector<int> rest = Centre_500_510();
             centre.insert(centre.end(), rest.begin(), rest.end());
             return centre;
         }(),
         {"990", "505", "10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh view and a newly attached emulated device of that version per case.
        init_view = RecordingInitView();
        Attach('U', c.Version);
        ASSERT_EQ(Open(), SC_Comm_Status::Connected);
        // A version starting with 3 selects the version-3 field layout.
        const bool v3 = c.Version[0] == '3';
        Sweep_And_Accept(c.Sweep, c.Centre);
        EXPECT_EQ(init_view.Texts, c.Shown);
        EXPECT_EQ(init_view.Boxes_V3, v3);
        // DB, C and FS, each checked as typed.
        EXPECT_EQ(init_view.Results,
                  (std::vector<SC_Field>{SC_Field::DB, SC_Field::Center, SC_Field::FullScale}));
        // All three values arrive as results, in the order DB, C, FS, so none needs a separate
        // check.
        EXPECT_TRUE(init_view.Checked.empty());
        // Only FullScale and Center are marked changed in the editor; DB is shown but not marked.
        EXPECT_TRUE(SC_Has(controller.Masks().Changed_Mask, SC_Field::FullScale));
        EXPECT_TRUE(SC_Has(controller.Masks().Changed_Mask, SC_Field::Center));
        EXPECT_EQ(init_view.Captions, (std::array<QString, 3>{"FS", "C", "DB"}));
        EXPECT_EQ(init_view.Captions_V3, v3);
        EXPECT_EQ(init_view.Status, SC_Comm_Status::Connected);
        EXPECT_TRUE(init_view.Set_Enabled);
        EXPECT_EQ(init_view.Set_Restored, 0);
        EXPECT_FALSE(init_view.Sampling);
        // Live readings stop once the results are applied.
        EXPECT_FALSE(init.Live_Readings());
        // Nothing was written to the device.
        EXPECT_TRUE(Requests(0x80).empty());
    }
}

TEST_F(ScAnalogInitControllerTest, TheSweepShowsMaxCurrentMinInTheFieldsUnits) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // In volts a count shows as count × 5 / 1024 to three places: 1000 gives 4.883, 600 gives
    // 2.930, 20 gives 0.098.
    init_view.Units = {SC_Unit::Volts, SC_Unit::Volts, SC_Unit::Volts};
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    ASSERT_TRUE(init.Start());
    EXPECT_EQ(init_view.Set_Caption, "Accept");
    EXPECT_TRUE(init_view.Set_Enabled);
    EXPECT_TRUE(init_view.Sampling);
    EXPECT_TRUE(init.Live_Readings());
    // While sampling the boxes show highest, current and lowest reading, so captions change to
    // MAX, CTR, MIN and every analog field is marked blue.
    EXPECT_EQ(init_view.Captions, (std::array<QString, 3>{"MAX", "CTR", "MIN"}));
    for (SC_Field field : SC_Analog_Fields) {
        EXPECT_EQ(init_view.Marks[field], SC_Mark::Blue);
    }
    ASSERT_TRUE(Turns_Until_Reads(3));
    EXPECT_EQ(init_view.Texts, (std::array<QString, 3>{"4.883", "2.930", "0.098"}));
    // Highest 1000, current 600 as the last sample read, lowest 20.
    EXPECT_EQ(init_view.Counts, (std::array<std::int64_t, 3>{1000, 600, 20}));
    // Live readings are no results.
    EXPECT_TRUE(init_view.Results.empty());
    device->Append_Analog_Samples(Samples(Centre_500_510()));
    init.Accept();
    ASSERT_TRUE(Turns_Until_Done());
    // After Accept the boxes hold the results 990, 505 and 10 converted to volts.
    EXPECT_EQ(init_view.Texts, (std::array<QString, 3>{"4.834", "2.466", "0.049"}));
}

TEST_F(ScAnalogInitControllerTest, OneInitialisationAtATimeAndNoneWhileTheLinkIsBusy) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // Start is refused while the link is busy or the window is closing, and sampling does not
    // begin.
    init_view.Busy = true;
    EXPECT_FALSE(init.Start());
    init_view.Busy = false;
    init_view.Is_Closing = true;
    EXPECT_FALSE(init.Start());
    init_view.Is_Closing = false;
    EXPECT_FALSE(init_view.Sampling);
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    EXPECT_TRUE(init.Start());
    // A second Start while one is running is refused and the first keeps running.
    EXPECT_FALSE(init.Start());
    EXPECT_TRUE(init.Running());
}

TEST_F(ScAnalogInitControllerTest, AFailedReadEndsItWithoutAResult) {
    const struct {
        const char* Name;
        bool In_Sweep;
        SC_Comm_Status Status;
    } cases[] = {
        {"during the sweep", true, SC_Comm_Status::Lost},
        {"during the centre sampling", false, SC_Comm_Status::Not_Connected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        init_view = RecordingInitView();
        Attach('U', "3.1.05");
        ASSERT_EQ(Open(), SC_Comm_Status::Connected);
        device->Set_Analog_Script(Samples({20, 1000, 700}));
        ASSERT_TRUE(init.Start());
        ASSERT_TRUE(Turns_Until_Reads(3));
        if (!c.In_Sweep) {
            init.Accept();
        }
        // Detaching the emulated device makes the next read fail: Lost during the sweep,
        // Not_Connected during centre sampling, per the cases.
        port_io.Attach_Slave(nullptr);
        ASSERT_TRUE(Turns_Until_Done());
        EXPECT_EQ(init_view.Status, c.Status);
        // A failed read restores the Set button once and the captions, but leaves the last sweep
        // values in the boxes.
        EXPECT_EQ(init_view.Set_Restored, 1);
        EXPECT_EQ(init_view.Captions, (std::array<QString, 3>{"FS", "C", "DB"}));
        // The boxes keep the sweep's last values; nothing is applied.
        EXPECT_EQ(init_view.Texts, (std::array<QString, 3>{"1000", "700", "20"}));
        EXPECT_TRUE(init_view.Results.empty());
        EXPECT_TRUE(init_view.Checked.empty());
        EXPECT_FALSE(SC_Has(controller.Masks().Changed_Mask, SC_Field::Center));
        EXPECT_FALSE(init.Live_Readings());
    }
}

// Four not-valid centre samples: nothing is applied and no failure shown,
// but the sweep's readings left in the boxes are checked like entries.
TEST_F(ScAnalogInitControllerTest, NoValidCentreSampleChecksTheSweepsReadings) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    // Four not-valid centre samples end sampling with nothing to average, which is not shown as a
    // failure.
    Sweep_And_Accept({20, 1000, 600}, {Not_Valid, Not_Valid, Not_Valid, Not_Valid});
    EXPECT_EQ(init_view.Status, SC_Comm_Status::Connected);
    EXPECT_EQ(init_view.Set_Restored, 0);
    EXPECT_EQ(init_view.Texts, (std::array<QString, 3>{"1000", "600", "20"}));
    EXPECT_TRUE(init_view.Results.empty());
    // Each analog field is checked on its own, in SC_Analog_Fields order, as though typed.
    EXPECT_EQ(init_view.Checked,
              (std::vector<SC_Field>(std::begin(SC_Analog_Fields), std::end(SC_Analog_Fields))));
    EXPECT_FALSE(SC_Has(controller.Masks().Changed_Mask, SC_Field::Center));
    EXPECT_EQ(init_view.Captions, (std::array<QString, 3>{"FS", "C", "DB"}));
}

// The window closes while a sample is read: nothing more is read or shown.
TEST_F(ScAnalogInitControllerTest, ClosingEndsItWithoutApplyingAnything) {
    Attach('U', "3.1.05");
    ASSERT_EQ(Open(), SC_Comm_Status::Connected);
    device->Set_Analog_Script(Samples({20, 1000, 600}));
    ASSERT_TRUE(init.Start());
    ASSERT_TRUE(Turns_Until_Reads(3));
    init_view.Is_Closing = true;
    // Reads are counted before the turn; a turn taken while closing must not read.
    const int reads = device->Analog_Reads();
    init.Sample_Turn();
    EXPECT_EQ(device->Analog_Reads(), reads);
    // Abort ends the run without showing any link status.
    init.Abort();
    EXPECT_FALSE(init.Running());
    EXPECT_FALSE(init.Live_Readings());
    EXPECT_FALSE(init_view.Sampling);
    EXPECT_FALSE(init_view.Status.has_value());
}

}  // namespace
