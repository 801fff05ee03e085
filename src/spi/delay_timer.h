#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <cstdint>
#include <vector>

class QEventLoop;
class QTimer;
struct LinkState;

// Millisecond waits that keep the windows live. The main window owns one; its
// timer is the window's Timer2 (a child QTimer with that object name, 2 ms
// design interval, disabled until a wait starts). A wait runs a nested event
// loop that sleeps until events arrive; it never spins the CPU.
class DelayTimer : public QObject {
    Q_OBJECT
  public:
    explicit DelayTimer(LinkState& state, QObject* parent = nullptr);
    ~DelayTimer() override;

    // Returns after at least ms milliseconds, running events meanwhile.
    // 0 returns at once without touching the timer. A handler that runs
    // during a wait may wait itself; the outer wait then ends no earlier
    // than its own time and no earlier than the inner wait.
    void Delay_MSec(std::int32_t ms);
    // Ends every wait in progress at once and refuses new ones (the main
    // window closes).
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    bool Waiting() const { return !waits_.empty(); }
    QTimer* Timer2() const { return timer2_; }

  private:
    struct Wait {
        QDeadlineTimer deadline;
        QEventLoop* loop;
    };

    void Tick();
    // Sets Timer2 to the time left of the innermost wait and enables it.
    void Arm();

    LinkState& state_;
    QTimer* timer2_;
    std::vector<Wait> waits_;  // innermost last
    bool cancelled_ = false;
};
