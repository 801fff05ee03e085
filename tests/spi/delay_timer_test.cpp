/*
 * Tests DelayTimer, which waits a given number of milliseconds on its QTimer Timer2 while still
 * running queued Qt events, and sets the shared LinkState's Delay_Done when a wait ends. Each wait
 * is started with Delay_MSec and ended by the tick or by Cancel, which also refuses every later
 * wait. Work is queued with single-shot timers so that it runs during a wait and can look at
 * Waiting(), start a wait of its own, or cancel. The nested cases show that inner waits return
 * before the outer ones that hold them.
 */
#include "spi/delay_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "core/link_state.h"

namespace {

TEST(DelayTimer, Timer2StartsDisabledWithItsDesignInterval) {
    LinkState state;
    QObject window;
    // Given a parent, the timer becomes a child of that window and can be found by its object
    // name.
    DelayTimer delay(state, &window);
    QTimer* timer = window.findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer, delay.Timer2());
    // Construction sets an interval of 2; a wait that runs to its end leaves the interval at 0, as
    // a later test shows.
    EXPECT_EQ(timer->interval(), 2);
    EXPECT_FALSE(timer->isActive());
}

TEST(DelayTimer, ZeroReturnsWithoutTouchingTheTimer) {
    LinkState state;
    state.Delay_Done = false;
    DelayTimer delay(state);
    int ticks = 0;
    QObject::connect(delay.Timer2(), &QTimer::timeout, [&] { ++ticks; });
    bool other_ran = false;
    QTimer::singleShot(0, [&] { other_ran = true; });

    // A zero wait returns at once and processes no events, so the queued single-shot has not run
    // yet and Delay_Done stays false.
    delay.Delay_MSec(0);

    EXPECT_EQ(delay.Timer2()->interval(), 2);
    EXPECT_FALSE(delay.Timer2()->isActive());
    EXPECT_FALSE(state.Delay_Done);
    EXPECT_FALSE(other_ran) << "no events run in a zero wait";
    // Running the event loop now shows that the zero wait started no tick on Timer2.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
}

TEST(DelayTimer, AWaitRunsQueuedEventsAndEndsOnTheTick) {
    LinkState state;
    DelayTimer delay(state);
    bool ran = false;
    bool waiting_inside = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        waiting_inside = delay.Waiting();
    });

    // The 0 ms single-shot runs during the 5 ms wait and so sees Waiting() as true; after the tick
    // the timer is stopped, its interval is 0 and Delay_Done is set.
    delay.Delay_MSec(5);

    EXPECT_TRUE(ran);
    EXPECT_TRUE(waiting_inside);
    EXPECT_FALSE(delay.Waiting());
    EXPECT_TRUE(state.Delay_Done);
    EXPECT_FALSE(delay.Timer2()->isActive());
    EXPECT_EQ(delay.Timer2()->interval(), 0);
}

TEST(DelayTimer, CancelEndsAWaitAtOnceAndRefusesLaterOnes) {
    LinkState state;
    DelayTimer delay(state);
    // If Cancel did not end the wait, the guard would still end the test.
    QTimer guard;
    guard.setSingleShot(true);
    bool guard_fired = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guard_fired = true;
        delay.Cancel();
    });
    guard.start(5000);
    // A cancel 1 ms in ends the 10000 ms wait long before the 5000 ms guard could fire.
    QTimer::singleShot(1, [&] { delay.Cancel(); });

    delay.Delay_MSec(10000);

    EXPECT_FALSE(guard_fired);
    EXPECT_TRUE(delay.Cancelled());
    EXPECT_FALSE(delay.Waiting());
    // Once cancelled, a new wait returns at once without starting the timer.
    delay.Delay_MSec(10000);
    EXPECT_FALSE(delay.Waiting());
    EXPECT_FALSE(delay.Timer2()->isActive());
}

TEST(DelayTimer, AWaitInsideAWaitLetsBothEndInOrder) {
    LinkState state;
    DelayTimer delay(state);
    std::vector<QString> order;
    QTimer::singleShot(0, [&] {
        delay.Delay_MSec(30);
        order.push_back(QStringLiteral("inner"));
    });
    // The 3 ms outer wait runs the single-shot, which starts a 30 ms inner wait; the outer call
    // can only return after the inner one does, so "inner" is recorded first.
    delay.Delay_MSec(3);
    order.push_back(QStringLiteral("outer"));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("inner"), QStringLiteral("outer")}));
    EXPECT_FALSE(delay.Waiting());
}

TEST(DelayTimer, OuterWaitOutlastsAShortInnerWait) {
    LinkState state;
    DelayTimer delay(state);
    bool inner_done = false;
    bool later_event_ran = false;
    QTimer::singleShot(0, [&] {
        delay.Delay_MSec(1);
        inner_done = true;
        // Queued after the inner wait: the outer wait must still be running.
        QTimer::singleShot(0, [&] { later_event_ran = true; });
    });
    // The 1 ms inner wait ends inside the 40 ms outer one, and the single-shot queued after it
    // still runs because the outer wait goes on processing events.
    delay.Delay_MSec(40);
    EXPECT_TRUE(inner_done);
    EXPECT_TRUE(later_event_ran);
}

}  // namespace
