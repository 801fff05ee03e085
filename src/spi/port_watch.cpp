#include "spi/port_watch.h"

PortWatch::PortWatch(PortListSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    timer_.setInterval(Interval_Ms);
    connect(&timer_, &QTimer::timeout, this, &PortWatch::Poll);
}

void PortWatch::Start() {
    present_ = source_ ? source_() : QStringList();
    timer_.start();
}

void PortWatch::Stop() {
    timer_.stop();
}

void PortWatch::Poll() {
    if (!source_) {
        return;
    }
    const QStringList now = source_();
    const QStringList before = present_;
    present_ = now;
    for (const QString& path : before) {
        if (!now.contains(path)) {
            emit Port_Vanished(path);
        }
    }
    // A receiver may stop the watch or start a probe that runs events:
    // what it is told was decided by this look.
    for (const QString& path : now) {
        if (!before.contains(path)) {
            emit Port_Appeared(path);
        }
    }
}
