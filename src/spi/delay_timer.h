#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

class QEventLoop;
class QTimer;
struct SharedState;

// Millisecond waits that keep the windows live. The main window owns one; its
// timer is the window's Timer2 (a child QTimer with that object name, 2 ms
// design interval, disabled until a wait starts). A wait runs a nested event
// loop that sleeps until events arrive; it never spins the CPU.
class DelayTimer : public QObject {
    Q_OBJECT
public:
    explicit DelayTimer(SharedState& state, QObject* parent = nullptr);
    ~DelayTimer() override;

    // Returns after at least ms milliseconds, running events meanwhile.
    // 0 returns at once without touching the timer.
    void Delay_MSec(std::int32_t ms);
    // Ends a wait in progress at once and refuses new ones (the main window
    // closes).
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    bool Waiting() const { return loop_ != nullptr; }
    QTimer* Timer2() const { return timer2_; }

private:
    void Tick();

    SharedState& state_;
    QTimer* timer2_;
    QPointer<QEventLoop> loop_;
    bool cancelled_ = false;
};
