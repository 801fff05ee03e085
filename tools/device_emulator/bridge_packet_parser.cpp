/*
 * Frames the serial-bridge stream: Feed appends bytes and pulls out each complete packet, skipping
 * junk through Discard, which counts skipped bytes; Bridge_Packet wraps a reply the same way.
 */
#include "bridge_packet_parser.h"

namespace {

constexpr char Lead = 16;
constexpr char Start = 1;
constexpr char End = 4;

}  // namespace

void BridgePacketParser::Discard(qsizetype count) {
    buffer_.remove(0, count);
    discarded_ += count;
}

void BridgePacketParser::Drop_Partial() {
    Discard(buffer_.size());
}

std::vector<QByteArray> BridgePacketParser::Skip_Stalled() {
    if (buffer_.isEmpty()) {
        return {};
    }
    Discard(1);
    return Feed({});
}

std::vector<QByteArray> BridgePacketParser::Feed(const QByteArray& bytes) {
    buffer_ += bytes;
    std::vector<QByteArray> packets;
    while (!buffer_.isEmpty()) {
        const qsizetype lead = buffer_.indexOf(Lead);
        if (lead < 0) {
            Discard(buffer_.size());
            break;
        }
        // Bytes before the next 16 can never start a packet.
        Discard(lead);
        // Incomplete headers and bodies stay buffered until more bytes arrive.
        if (buffer_.size() < 2) {
            break;
        }
        if (buffer_[1] != Start) {
            Discard(1);
            continue;
        }
        if (buffer_.size() < 3) {
            break;
        }
        const int n = static_cast<unsigned char>(buffer_[2]);
        if (n == 0) {
            Discard(1);
            continue;
        }
        if (buffer_.size() < 5 + n) {
            break;
        }
        // Dropping only the 16 lets a packet hidden inside the bad one still be found.
        if (buffer_[3 + n] != Lead || buffer_[4 + n] != End) {
            Discard(1);
            continue;
        }
        // E.g. 16, 1, 2, 'A', 'B', 16, 4 yields "AB" and removes 7 bytes, which are not counted as
        // discarded.
        packets.push_back(buffer_.mid(3, n));
        buffer_.remove(0, 5 + n);
    }
    return packets;
}

QByteArray Bridge_Packet(const QByteArray& spi_bytes) {
    QByteArray packet;
    packet.append(Lead);
    packet.append(Start);
    packet.append(static_cast<char>(spi_bytes.size()));
    packet.append(spi_bytes);
    packet.append(Lead);
    packet.append(End);
    return packet;
}
