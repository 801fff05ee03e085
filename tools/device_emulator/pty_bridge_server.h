#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>

#include "bridge_packet_parser.h"

class QSocketNotifier;
class SpiSlave;

// The USB/serial bridge on a pseudo-terminal: every request packet
// 16, 1, N, N bytes, 16, 4 that arrives on the terminal runs one SPI
// transaction on the device, and the bytes the device shifted out go back as
// 16, 1, N, N bytes, 16, 4.
//
// Paced (the default), the answer leaves at the bridge's 19200 baud, handed
// over every 16 ms as a USB serial bridge does; unpaced it is written at once.
// Bytes the program does not read before it closes the port are lost, as on a
// real line. A packet that stays incomplete for 40 ms (a length field larger
// than what came) is skipped, and the packets after it are answered.
//
// An answer may be held back once (Answer_Late_Once): it then leaves that
// many milliseconds after the device answered, as from a bridge or a machine
// that is slow for a moment; a request that comes meanwhile means the
// program gave up on it, and the held answer is dropped.
//
// Runs in the caller's event loop, so it also serves a program in the same
// process whose serial wait processes events.
class PtyBridgeServer : public QObject {
    Q_OBJECT

  public:
    explicit PtyBridgeServer(SpiSlave& device, QObject* parent = nullptr);
    ~PtyBridgeServer() override;

    // Creates the pseudo-terminal; false with Error_Text() on failure.
    bool Open();
    // The terminal the program opens ("/dev/pts/5").
    QString Slave_Path() const { return slave_path_; }
    QString Error_Text() const { return error_; }

    void Set_Paced(bool paced) { paced_ = paced; }
    // The answer of the transaction-th packet (counting from 1) leaves ms
    // milliseconds late.
    void Answer_Late_Once(qint64 transaction, int ms);
    qint64 Packets_Answered() const { return answered_; }
    qint64 Bytes_Discarded() const { return parser_.Discarded(); }

  signals:
    void Packet_Answered();

  private:
    void On_Readable();
    void On_Hangup();
    void Check_Reopened();
    void Answer(const QByteArray& request);
    // Starts sending the pending answer, paced or at once.
    void Send_Pending();
    void Send_Paced();
    void Write_Out(qsizetype count);

    SpiSlave& device_;
    int master_ = -1;
    QString slave_path_;
    QString error_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer reopen_poll_;
    QTimer pace_timer_;
    QTimer stale_timer_;
    QTimer late_timer_;
    std::map<qint64, int> late_;  // transaction number -> milliseconds late
    BridgePacketParser parser_;
    QByteArray pending_;
    QElapsedTimer pace_clock_;
    qint64 paced_sent_ = 0;
    bool paced_ = true;
    qint64 answered_ = 0;
};
