// The port watch: only changes of the list are told, each once; the list is
// all it asks for.
#include "spi/port_watch.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Start takes the first list, so /dev/ttyS0 is never announced; the five looks are one from Start
// and one from each of the four Poll calls.
TEST(PortWatchTest, TellsEachPortThatComesOrGoesOnceAndNothingPresentAtStart) {
    QStringList ports{"/dev/ttyS0"};
    int looks = 0;
    PortWatch watch([&] {
        ++looks;
        return ports;
    });
    QSignalSpy appeared(&watch, &PortWatch::Port_Appeared);
    QSignalSpy vanished(&watch, &PortWatch::Port_Vanished);
    watch.Start();
    EXPECT_TRUE(watch.Watching());
    watch.Poll();
    EXPECT_EQ(appeared.count(), 0);

    ports << "/dev/ttyUSB0";
    watch.Poll();
    // A second poll with the list unchanged announces nothing more.
    watch.Poll();
    ASSERT_EQ(appeared.count(), 1);
    EXPECT_EQ(appeared.at(0).at(0).toString(), "/dev/ttyUSB0");

    ports = {"/dev/ttyUSB0"};
    watch.Poll();
    ASSERT_EQ(vanished.count(), 1);
    EXPECT_EQ(vanished.at(0).at(0).toString(), "/dev/ttyS0");

    watch.Stop();
    EXPECT_FALSE(watch.Watching());
    EXPECT_EQ(looks, 5);
}

TEST(PortWatchTest, LooksAboutOnceASecondWhileStarted) {
    QStringList ports;
    PortWatch watch([&] { return ports; });
    QSignalSpy appeared(&watch, &PortWatch::Port_Appeared);
    watch.Start();
    ports << "/tmp/bridge";
    // No Poll here: Start alone must bring a look within Interval_Ms, and the wait allows 500 ms
    // of slack.
    EXPECT_TRUE(appeared.wait(PortWatch::Interval_Ms + 500));
}

}  // namespace
