/*
 * Serves bridge packets on a pseudo-terminal master. Open creates the terminal and a read
 * notifier, and On_Readable feeds the incoming bytes to the packet parser. Each complete request
 * goes to Answer, which runs one SPI transaction on the device and stores the framed reply in
 * pending_. Send_Pending then writes that reply at once, or starts the pace timer, whose
 * Send_Paced hands out only as many bytes as 19200 baud allows since the answer began. When the
 * program closes the terminal, On_Hangup drops pending output and partial input and polls until
 * the terminal is open again.
 */
#include "pty_bridge_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "spi/spi_slave.h"

namespace {

// With ten bits on the line per byte this is 1920 bytes a second, so a 16 ms chunk carries 16 *
// 1920 / 1000 = 30 bytes.
constexpr int Bytes_Per_Second = 19200 / 10;  // 8 data bits, start and stop bit
constexpr int Chunk_Ms = 16;
constexpr int Reopen_Poll_Ms = 5;
constexpr int Stalled_Ms = 40;  // silence after which a begun packet counts as broken

}  // namespace

PtyBridgeServer::PtyBridgeServer(SpiSlave& device, QObject* parent)
    : QObject(parent), device_(device) {
    reopen_poll_.setInterval(Reopen_Poll_Ms);
    connect(&reopen_poll_, &QTimer::timeout, this, &PtyBridgeServer::Check_Reopened);
    pace_timer_.setInterval(Chunk_Ms);
    connect(&pace_timer_, &QTimer::timeout, this, &PtyBridgeServer::Send_Paced);
    late_timer_.setSingleShot(true);
    late_timer_.setTimerType(Qt::PreciseTimer);
    connect(&late_timer_, &QTimer::timeout, this, &PtyBridgeServer::Send_Pending);
    stale_timer_.setSingleShot(true);
    stale_timer_.setInterval(Stalled_Ms);
    // Skipping the stalled packet can complete the packets behind it, which are answered here; if
    // bytes are still partial, the timer restarts and gives them their own 40 ms.
    connect(&stale_timer_, &QTimer::timeout, this, [this] {
        for (const QByteArray& request : parser_.Skip_Stalled()) {
            Answer(request);
        }
        if (parser_.Has_Partial()) {
            stale_timer_.start();
        }
    });
}

PtyBridgeServer::~PtyBridgeServer() {
    delete notifier_;
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PtyBridgeServer::Open() {
    // O_NONBLOCK lets read in On_Readable and write in Write_Out return EAGAIN instead of blocking
    // the event loop.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    slave_path_ = QString::fromLocal8Bit(name);
    // Raw 8-bit line at 19200 baud until the program sets its own.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // If the slave cannot be opened or read, the terminal keeps its default settings and Open
    // still succeeds.
    if (slave >= 0) {
        termios settings{};
        if (::tcgetattr(slave, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::cfsetspeed(&settings, B19200);
            ::tcsetattr(slave, TCSANOW, &settings);
        }
        ::close(slave);
    }
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyBridgeServer::On_Readable);
    // Drains any bytes that are already waiting, since the notifier reports only later arrivals.
    On_Readable();
    return true;
}

void PtyBridgeServer::On_Readable() {
    char buffer[4096];
    // Reads until EAGAIN, so one notifier activation empties everything the master holds.
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            for (const QByteArray& request : parser_.Feed(QByteArray(buffer, n))) {
                Answer(request);
            }
            if (parser_.Has_Partial()) {
                // Restarted on every chunk while a packet is partial, so the 40 ms count from the
                // last byte that arrived.
                stale_timer_.start();
            } else {
                stale_timer_.stop();
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            return;
        }
        // EIO (or end of file): nobody has the terminal open.
        On_Hangup();
        return;
    }
}

void PtyBridgeServer::Answer_Late_Once(qint64 transaction, int ms) {
    late_[transaction] = ms;
}

void PtyBridgeServer::On_Hangup() {
    // The notifier stays off until Check_Reopened sees the hangup gone; reopen_poll_ checks every
    // 5 ms.
    notifier_->setEnabled(false);
    pending_.clear();
    pace_timer_.stop();
    late_timer_.stop();
    parser_.Drop_Partial();
    reopen_poll_.start();
}

void PtyBridgeServer::Check_Reopened() {
    pollfd watched{master_, POLLIN, 0};
    // A zero timeout makes poll only sample the state; POLLHUP stays set while nobody holds the
    // slave open.
    if (::poll(&watched, 1, 0) < 0 || (watched.revents & POLLHUP) != 0) {
        return;
    }
    reopen_poll_.stop();
    notifier_->setEnabled(true);
    On_Readable();
}

void PtyBridgeServer::Answer(const QByteArray& request) {
    QByteArray reply;
    device_.Begin_Transaction();
    // Next_Out_Byte is taken before Byte_In, so reply byte k is what the device shifted out while
    // receiving request byte k, and the reply is as long as the request.
    for (char byte : request) {
        reply.append(static_cast<char>(device_.Next_Out_Byte()));
        device_.Byte_In(static_cast<std::uint8_t>(byte));
    }
    device_.End_Transaction();
    ++answered_;
    // A new request means the program is done with the last answer and has
    // closed the port meanwhile: what it did not take was lost on the line.
    pending_ = Bridge_Packet(reply);
    pace_timer_.stop();
    late_timer_.stop();
    // The lookup runs after answered_ is incremented, so transaction numbers count from 1; erasing
    // the entry makes the delay apply once.
    if (const auto late = late_.find(answered_); late != late_.end()) {
        late_timer_.start(late->second);
        late_.erase(late);
    } else {
        Send_Pending();
    }
    emit Packet_Answered();
}

void PtyBridgeServer::Send_Pending() {
    if (!paced_) {
        // Unpaced, as much as the terminal takes is written now; Send_Paced then retries the rest
        // every 16 ms with the whole remainder due.
        Write_Out(pending_.size());
        if (!pending_.isEmpty()) {
            pace_timer_.start();  // the terminal is full: retry from the timer
        }
    } else {
        // The clock restarts with each answer, so the byte budget counts from when this answer
        // began.
        pace_clock_.start();
        paced_sent_ = 0;
        pace_timer_.start();
    }
}

void PtyBridgeServer::Send_Paced() {
    // Example: 48 ms into an answer with 60 bytes sent, due = 48 * 1920 / 1000 - 60 = 92 - 60 = 32
    // bytes.
    const qint64 due =
        paced_ ? pace_clock_.elapsed() * Bytes_Per_Second / 1000 - paced_sent_ : pending_.size();
    const qsizetype count = std::min<qsizetype>(due, pending_.size());
    paced_sent_ += count;
    Write_Out(count);
    if (pending_.isEmpty()) {
        pace_timer_.stop();
    }
}

// Written bytes are removed from the front of pending_; on EAGAIN the remainder stays there for
// the next timer tick.
void PtyBridgeServer::Write_Out(qsizetype count) {
    while (count > 0) {
        const ssize_t n = ::write(master_, pending_.constData(), static_cast<size_t>(count));
        if (n > 0) {
            pending_.remove(0, n);
            count -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            pending_.clear();  // the program closed the port: the rest is lost
        }
        return;
    }
}
