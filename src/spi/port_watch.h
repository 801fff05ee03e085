#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// The device files present now, in any order.
using PortListSource = std::function<QStringList()>;

// Watches a list of ports by asking source about once a second: a port that
// was not there at the last look is told by Port_Appeared, one that has gone
// by Port_Vanished. Only the list is asked for; no port is opened.
class PortWatch : public QObject {
    Q_OBJECT
  public:
    static constexpr int Interval_Ms = 1000;

    explicit PortWatch(PortListSource source, QObject* parent = nullptr);

    // The ports present now are the starting point; looks follow every
    // Interval_Ms until Stop.
    void Start();
    void Stop();
    bool Watching() const { return timer_.isActive(); }
    // One look now (the timer calls it).
    void Poll();

  signals:
    void Port_Appeared(const QString& path);
    void Port_Vanished(const QString& path);

  private:
    PortListSource source_;
    QStringList present_;
    QTimer timer_;
};
