// The emulator's side of the serial bridge: the byte stream the program
// sends, split into request packets. The input is fed in pieces (a 0xFF 0x00
// pair ends a piece; after it 0x00 drops a partial packet, 0x01 skips a
// stalled one), as reads from the pseudo-terminal would deliver it. Every
// packet found must be one the program could have sent, and framing it again
// must give back the same packet alone.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bridge_packet_parser.h"

namespace {

void Check(const std::vector<QByteArray>& packets) {
    for (const QByteArray& spi : packets) {
        if (spi.isEmpty() || spi.size() > 255) {
            std::abort();
        }
        BridgePacketParser fresh;
        const std::vector<QByteArray> again = fresh.Feed(Bridge_Packet(spi));
        if (again.size() != 1 || again.front() != spi || fresh.Has_Partial()) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BridgePacketParser parser;
    QByteArray piece;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size && data[i + 1] == 0x00) {
            Check(parser.Feed(piece));
            piece.clear();
            if (data[i + 2] == 0x00) {
                parser.Drop_Partial();
            } else if (data[i + 2] == 0x01) {
                Check(parser.Skip_Stalled());
            }
            i += 2;
            continue;
        }
        piece.append(static_cast<char>(data[i]));
    }
    Check(parser.Feed(piece));
    Check(parser.Skip_Stalled());
    if (parser.Discarded() < 0) {
        std::abort();
    }
    return 0;
}
