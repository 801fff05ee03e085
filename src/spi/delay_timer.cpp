/*
 * Runs nested millisecond waits. Each Delay_MSec pushes its deadline and its own event loop onto
 * waits_, and Timer2 is armed only for the innermost deadline. Tick either quits that loop or
 * rearms the timer for the time still left. LinkState::Delay_Done tells whether the current wait
 * is over; Cancel quits every loop and blocks later waits.
 */
#include "spi/delay_timer.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "core/link_state.h"

DelayTimer::DelayTimer(LinkState& state, QObject* parent)
    : QObject(parent), state_(state), timer2_(new QTimer(this)) {
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(2);
    // A precise timer never fires before its interval is up.
    timer2_->setTimerType(Qt::PreciseTimer);
    connect(timer2_, &QTimer::timeout, this, &DelayTimer::Tick);
}

DelayTimer::~DelayTimer() {
    Cancel();
}

void DelayTimer::Delay_MSec(std::int32_t ms) {
    if (ms <= 0 || cancelled_) {
        return;
    }
    // Delay_Done is cleared before the loop runs; Tick or Cancel sets it again.
    state_.Delay_Done = false;
    QEventLoop loop;
    waits_.push_back({QDeadlineTimer(ms, Qt::PreciseTimer), &loop});
    Arm();
    QPointer<DelayTimer> self(this);
    loop.exec();
    if (!self) {
        return;  // the owner went away during the wait
    }
    // Once the inner wait returns, the outer wait is innermost again, and Timer2 is rearmed for
    // that wait's own remaining time, because Tick only ever looks at the back of waits_.
    waits_.pop_back();
    if (!waits_.empty() && !cancelled_) {
        // An outer wait goes on for whatever is left of its own time.
        state_.Delay_Done = false;
        Arm();
    }
}

void DelayTimer::Cancel() {
    cancelled_ = true;
    timer2_->stop();
    timer2_->setInterval(0);
    state_.Delay_Done = true;
    for (const Wait& wait : waits_) {
        wait.loop->quit();
    }
}

void DelayTimer::Arm() {
    const qint64 left_ns = waits_.back().deadline.remainingTimeNSecs();
    // Rounds up, so the timer is never set short: 1.2 ms left gives 2 ms, and a deadline already
    // passed gives 0.
    const qint64 left_ms = left_ns <= 0 ? 0 : (left_ns + 999'999) / 1'000'000;
    timer2_->setInterval(static_cast<int>(left_ms));
    timer2_->start();
}

void DelayTimer::Tick() {
    timer2_->stop();
    timer2_->setInterval(0);
    if (waits_.empty()) {
        state_.Delay_Done = true;
        return;
    }
    const Wait& innermost = waits_.back();
    if (innermost.deadline.hasExpired()) {
        state_.Delay_Done = true;
        innermost.loop->quit();
    } else {
        Arm();
    }
}
