#include <gtest/gtest.h>

#include "core/link_state.h"
#include "fake_clocks.h"
#include "fake_serial_port.h"
#include "spi/calibration_policy.h"
#include "spi/delay_timer.h"
#include "spi/spi_link.h"
#include "spi/virtual_port_io.h"

namespace {

// The start time, then reads - 1 times before the end and one at the end.
std::vector<float> Reads_In_Half_Second(float start, int reads) {
    std::vector<float> times{start};
    for (int i = 1; i < reads; ++i) {
        times.push_back(start + 0.49f * static_cast<float>(i) / static_cast<float>(reads));
    }
    times.push_back(start + 0.5f);
    return times;
}

struct CalibrateCase {
    bool is_nt;
    int reads;
    int ten;
    int six;
    int one;
};

class CalibrateCounts : public ::testing::TestWithParam<CalibrateCase> {};

TEST_P(CalibrateCounts, DividesTheReadsInHalfASecond) {
    const CalibrateCase c = GetParam();
    LinkState state;
    state.Is_NT = c.is_nt;
    VirtualPortIo port;
    ClosedSerialPort comm;
    DelayTimer delay(state);
    FedClock clock(Reads_In_Half_Second(1000.0f, c.reads));
    SpiLink link(state, port, comm, delay, clock);

    ASSERT_NO_THROW(link.Calibrate());

    EXPECT_EQ(clock.reads, c.reads + 1);
    EXPECT_EQ(state.Ten_uSec_Count, c.ten);
    EXPECT_EQ(state.Six_uSec_Count, c.six);
    EXPECT_EQ(state.One_uSec_Count, c.one);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrateCounts,
    ::testing::Values(CalibrateCase{false, 1, 4, 3, 0}, CalibrateCase{false, 12, 4, 3, 0},
                      CalibrateCase{false, 13, 4, 3, 0}, CalibrateCase{false, 18, 6, 4, 1},
                      CalibrateCase{false, 30, 10, 8, 1}, CalibrateCase{false, 45, 15, 11, 2},
                      CalibrateCase{true, 1599, 4, 3, 0}, CalibrateCase{true, 1600, 4, 3, 0},
                      CalibrateCase{true, 4000, 10, 8, 1}, CalibrateCase{true, 10000, 25, 19, 2},
                      CalibrateCase{true, 1000000, 2500, 1876, 250}));

TEST(Calibrate, EndsWhenTheDayRollsOverDuringTheMeasurement) {
    struct Case {
        std::vector<float> times;
        int reads;
    };
    const Case cases[] = {
        // start 23:59:59.8, end 0.3 s into the new day
        {{86399.8f, 86399.9f, 86399.95f, 0.1f, 0.2f, 0.35f}, 5},
        // the first read after the start is already in the new day, and past the end
        {{86399.9f, 1.0f}, 1},
    };
    for (const Case& c : cases) {
        LinkState state;
        VirtualPortIo port;
        ClosedSerialPort comm;
        DelayTimer delay(state);
        FedClock clock(c.times);
        SpiLink link(state, port, comm, delay, clock);
        ASSERT_NO_THROW(link.Calibrate());
        EXPECT_EQ(clock.reads, c.reads + 1);
        EXPECT_EQ(state.Ten_uSec_Count, 4);
    }
}

// The counts are measured only when the parallel port's lines will use them:
// before the start-up scan when a parallel port is to be probed, before a
// command when the device is reached through one, and always with -c.
TEST(Calibrate, OnlyWhenTheParallelPortUsesTheCounts) {
    struct Case {
        const char* name;
        bool show_counts;            // -c
        std::uint16_t lpt1;          // the system's LPT1 (0: none)
        std::uint16_t non_standard;  // LPT_Base from the settings
        int port_index;              // the connection: 0 non-standard, 1..4 LPT, 5.. COM
        bool at_start_up;
        bool before_a_command;
    };
    const Case cases[] = {
        {"no parallel port, COM connection", false, 0, 0, 5, false, false},
        {"parallel ports present, LPT connection", false, 0x378, 0, 1, true, true},
        {"non-standard address", false, 0, 0x2F8, 0, true, true},
        {"parallel ports present, COM connection", false, 0x378, 0, 6, true, false},
        {"-c without any parallel port", true, 0, 0, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualPortIo port_io;
        port_io.Set_LPT_Address(1, c.lpt1);
        LinkState link;
        link.LPT_Base = c.non_standard;
        EXPECT_EQ(Calibration_Needed(c.show_counts, Start_Up_Probes_Parallel_Port(link, port_io)),
                  c.at_start_up);
        link.Port_Index = c.port_index;
        EXPECT_EQ(Calibration_Needed(c.show_counts, Connected_Through_Parallel_Port(link)),
                  c.before_a_command);
    }
}

}  // namespace
