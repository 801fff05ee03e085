#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
class QTimer;

// The far end of a pseudo-terminal, standing in for a USB/serial bridge. The
// program opens the terminal side by its path; this side reads the request
// packets while the event loop runs and answers as the test tells it.
class PtyFarEnd : public QObject {
    Q_OBJECT
  public:
    PtyFarEnd();
    ~PtyFarEnd() override;

    bool Ok() const { return master_ >= 0; }
    // The terminal side's path ("/dev/pts/3").
    QString Path() const { return path_; }

    // Called once per whole request packet (16, 1, N, N bytes, 16, 4).
    std::function<void(const QByteArray& packet)> on_packet;

    void Write(const QByteArray& bytes);
    // Writes one byte every interval_ms.
    void Trickle(const QByteArray& bytes, int interval_ms);
    // Closes this side: the program's side reads as hung up.
    void Hang_Up();
    // Reads whatever the program has sent and not yet been taken in.
    void Collect();

    QByteArray received;  // every byte the program sent
    int packets = 0;

  private:
    void Take_In();

    int master_ = -1;
    int slave_ = -1;  // held open so the far end never sees a hang-up
    QString path_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* trickle_timer_ = nullptr;
    QByteArray trickle_;
    qsizetype packet_start_ = 0;
};

// The answer a bridge gives for a transaction: 16, 1, N, the N bytes, 16, 4.
QByteArray Bridge_Answer(const QByteArray& spi_bytes);
