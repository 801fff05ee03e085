/*
 * Opens a raw pseudo-terminal pair and plays the bridge from the master side. The constructor
 * records the terminal path, and a socket notifier calls Take_In whenever the program writes.
 * Take_In cuts the bytes into whole packets for on_packet. Write sends bytes at once, while
 * Trickle queues bytes that a timer sends one at a time. Hang_Up closes the master, and the slave
 * stays open until destruction.
 */
#include "pty_far_end.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

PtyFarEnd::PtyFarEnd() {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        master_ = -1;
        slave_ = -1;
        return;
    }
    path_ = QString::fromLocal8Bit(name);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyFarEnd::Take_In);
    trickle_timer_ = new QTimer(this);
    // Each tick sends one queued byte; once the queue is empty the timer stops, and the next
    // Trickle call starts it again.
    connect(trickle_timer_, &QTimer::timeout, this, [this] {
        if (trickle_.isEmpty()) {
            trickle_timer_->stop();
            return;
        }
        Write(trickle_.left(1));
        trickle_.remove(0, 1);
    });
}

PtyFarEnd::~PtyFarEnd() {
    Hang_Up();
    if (slave_ >= 0) {
        ::close(slave_);
    }
}

void PtyFarEnd::Write(const QByteArray& bytes) {
    if (master_ >= 0 && !bytes.isEmpty()) {
        const ssize_t written = ::write(master_, bytes.constData(), bytes.size());
        (void)written;
    }
}

void PtyFarEnd::Trickle(const QByteArray& bytes, int interval_ms) {
    trickle_ += bytes;
    trickle_timer_->start(interval_ms);
}

void PtyFarEnd::Hang_Up() {
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyFarEnd::Collect() {
    Take_In();
}

void PtyFarEnd::Take_In() {
    if (master_ < 0) {
        return;
    }
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0) {
        received.append(buffer, n);
    }
    // Hand over every whole packet that is now in hand.
    for (;;) {
        const QByteArray rest = received.mid(packet_start_);
        if (rest.size() < 3) {
            return;
        }
        // Byte 2 is N, and a packet is 3 header bytes, N bytes, then 2 trailing bytes: with N = 11
        // that is 16 bytes.
        const qsizetype length = static_cast<unsigned char>(rest[2]) + 5;
        if (rest.size() < length) {
            return;
        }
        // received keeps every byte; packet_start_ marks where the next unhanded packet begins, so
        // a partial packet waits for a later read.
        packet_start_ += length;
        ++packets;
        if (on_packet) {
            on_packet(rest.left(length));
        }
    }
}

QByteArray Bridge_Answer(const QByteArray& spi_bytes) {
    QByteArray answer;
    answer.append(char(16)).append(char(1)).append(static_cast<char>(spi_bytes.size()));
    answer.append(spi_bytes);
    answer.append(char(16)).append(char(4));
    return answer;
}
