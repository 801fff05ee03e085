#include "speed_control/sc_analog_init.h"

#include <gtest/gtest.h>

#include <vector>

#include "speed_control/sc_settings.h"
#include "speed_control/sc_tracking.h"
#include "speed_control/sc_units.h"

namespace {

// A scripted sample: counts, or one of these.
constexpr int Not_Valid = -1;  // reply byte 2 = 0x80
constexpr int No_Answer = -2;  // the read fails (status 3)

void Feed(SC_Analog_Init& init, int sample) {
    if (sample == No_Answer) {
        init.Sample(SC_Comm_Status::Not_Connected, std::nullopt);
    } else if (sample == Not_Valid) {
        init.Sample(SC_Comm_Status::Connected, std::nullopt);
    } else {
        init.Sample(SC_Comm_Status::Connected, sample);
    }
}

std::vector<int> Repeat(int value, int times) {
    return std::vector<int>(static_cast<std::size_t>(times), value);
}

// 25 samples of 500 and 25 of 510: average 505, spread 10.
std::vector<int> Centre_500_510() {
    std::vector<int> samples;
    for (int i = 0; i < 25; ++i) {
        samples.push_back(500);
        samples.push_back(510);
    }
    return samples;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ScAnalogInit, SweepThenCentreGivesFullScaleCentreAndDeadband) {
    using Outcome = SC_Analog_Init::Outcome_Id;
    const struct {
        const char* name;
        std::vector<int> sweep;
        std::vector<int> centre;
        Outcome outcome;
        int status;
        std::optional<std::array<std::int64_t, 3>> result;  // FS, C, DB
    } cases[] = {
        // d1 = 495, d2 = 485: the nearer end of the sweep sets the margin.
        {"sweep 20..1000",
         {20, 600, 1000},
         Centre_500_510(),
         Outcome::Completed,
         0,
         {{990, 505, 10}}},
        // The lowest reading equals the centre: d2 = 0, so the margin is d1.
        {"d2 zero", {505, 900}, Repeat(505, 50), Outcome::Completed, 0, {{900, 505, 0}}},
        // The upper end is nearer: d2 > d1 keeps d1.
        {"upper end nearer", {100, 600}, Repeat(500, 50), Outcome::Completed, 0, {{600, 500, 0}}},
        // Not-valid samples: ignored in the sweep, three retries in the centre.
        {"not valid ignored",
         {20, Not_Valid, 1000},
         Join({Not_Valid, Not_Valid, Not_Valid}, Centre_500_510()),
         Outcome::Completed,
         0,
         {{990, 505, 10}}},
        // The fourth not-valid sample ends the sampling with what it has.
        {"fourth not valid ends",
         {20, 1000},
         {500, 504, Not_Valid, Not_Valid, Not_Valid, Not_Valid, 900},
         Outcome::Completed,
         0,
         {{984, 502, 4}}},
        {"no valid centre sample",
         {20, 1000},
         Repeat(Not_Valid, 4),
         Outcome::No_Centre_Sample,
         0,
         std::nullopt},
        // Failed reads end everything and apply nothing.
        {"sweep read fails", {20, No_Answer}, {}, Outcome::Sweep_Failed, 1, std::nullopt},
        {"centre read fails",
         {20, 1000},
         {500, 500, No_Answer},
         Outcome::Centre_Failed,
         3,
         std::nullopt},
        // Only 50 valid centre samples are taken; later ones are not read.
        {"fifty samples",
         {0, 1000},
         Join(Repeat(600, 50), {100, No_Answer}),
         Outcome::Completed,
         0,
         {{1000, 600, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SC_Analog_Init init;
        for (int sample : c.sweep) {
            ASSERT_EQ(init.Phase(), SC_Analog_Init::Phase_Id::Sweep);
            Feed(init, sample);
        }
        init.Accept();
        for (int sample : c.centre) {
            Feed(init, sample);
        }
        EXPECT_EQ(init.Phase(), SC_Analog_Init::Phase_Id::Finished);
        EXPECT_EQ(init.Outcome(), c.outcome);
        EXPECT_EQ(static_cast<int>(init.Comm_Status()), c.status);
        const auto result = init.Result();
        ASSERT_EQ(result.has_value(), c.result.has_value());
        if (result) {
            EXPECT_EQ(result->FS, (*c.result)[0]);
            EXPECT_EQ(result->C, (*c.result)[1]);
            EXPECT_EQ(result->DB, (*c.result)[2]);
        }
    }
}

TEST(ScAnalogInit, SweepShowsHighestCurrentAndLowest) {
    SC_Analog_Init init;
    EXPECT_FALSE(init.Sweep_Display().has_value());
    Feed(init, Not_Valid);
    EXPECT_FALSE(init.Sweep_Display().has_value());
    const struct {
        int sample;
        std::array<std::int64_t, 3> shown;
    } steps[] = {
        {400, {400, 400, 400}}, {700, {700, 700, 400}}, {Not_Valid, {700, 700, 400}},
        {30, {700, 30, 30}},    {500, {700, 500, 30}},
    };
    for (const auto& step : steps) {
        Feed(init, step.sample);
        ASSERT_TRUE(init.Sweep_Display().has_value());
        EXPECT_EQ(*init.Sweep_Display(), step.shown) << step.sample;
    }
    // Accepting twice (Set, then the timer) changes nothing more.
    init.Accept();
    init.Accept();
    EXPECT_EQ(init.Phase(), SC_Analog_Init::Phase_Id::Centre);
}

TEST(ScAnalogInit, LabelsBitsAndTextsFollowTheLayout) {
    // The captions the initialisation rewrites: labels 13, 12 and 1 in the
    // old layout, 14, 15 and 16 in the version-3 layout.
    const char* old_captions[] = {"lblSpeedControl_13", "lblSpeedControl_12", "lblSpeedControl_1"};
    const char* v3_captions[] = {"lblSpeedControl_14", "lblSpeedControl_15", "lblSpeedControl_16"};
    for (std::size_t i = 0; i < 3; ++i) {
        const SC_Setting& row = SC_Setting_Of(SC_Analog_Fields[i]);
        EXPECT_STREQ(row.Old.Spot.Caption_Name, old_captions[i]);
        EXPECT_STREQ(row.V3.Spot.Caption_Name, v3_captions[i]);
    }
    EXPECT_EQ(SC_Init_Changed_Fields(), SC_Fields({SC_Field::FullScale, SC_Field::Center}));

    const int volts[3] = {SC_Unit::Volts, SC_Unit::Volts, SC_Unit::Volts};
    const int mixed[3] = {SC_Unit::Volts, SC_Unit::Counts, SC_Unit::MA_0_20};
    EXPECT_EQ(SC_Init_Texts({990, 505, 10}, volts),
              (std::array<QString, 3>{"4.834", "2.466", "0.049"}));
    EXPECT_EQ(SC_Init_Texts({1023, 505, 1023}, mixed),
              (std::array<QString, 3>{"4.995", "505", "19.98"}));
}

}  // namespace
