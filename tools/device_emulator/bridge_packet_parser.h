#pragma once

#include <QByteArray>
#include <vector>

// Splits the byte stream of the serial bridge into request packets
// 16, 1, N, N bytes, 16, 4. Bytes outside a packet, a packet whose trailer
// is not 16, 4 (a wrong length field) and an empty packet are skipped one
// byte at a time until the next 16, 1 starts a packet that holds together.
class BridgePacketParser {
  public:
    // Adds received bytes; returns the SPI bytes of every packet completed.
    std::vector<QByteArray> Feed(const QByteArray& bytes);
    // Forgets the start of a packet that never completed.
    void Drop_Partial();
    // The packet begun in the buffer stalled (a length field larger than what
    // came): skips its first byte and returns the packets found after it.
    std::vector<QByteArray> Skip_Stalled();
    bool Has_Partial() const { return !buffer_.isEmpty(); }
    // Bytes skipped so far.
    qint64 Discarded() const { return discarded_; }

  private:
    void Discard(qsizetype count);

    QByteArray buffer_;
    qint64 discarded_ = 0;
};

// The answer laid out like the request: 16, 1, N, the N reply bytes, 16, 4.
QByteArray Bridge_Packet(const QByteArray& spi_bytes);
