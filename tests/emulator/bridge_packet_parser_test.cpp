/*
 * Checks BridgePacketParser, which pulls packets of the form 16, 1, length, data, 16, 4 out of a
 * byte stream, and Bridge_Packet, which builds that form. Packets are bounded by their length
 * rather than by escaping, so a data byte 16 needs no escape.
 */
#include "bridge_packet_parser.h"

#include <gtest/gtest.h>

#include "exchange.h"

TEST(EmulatorBridgePacket, FindsPacketsAndResynchronises) {
    const QByteArray read = Read(64, 10);
    const QByteArray packet = Bridge_Packet(read);
    const QByteArray with_16 = Bytes({0x80, 16, 1, 16, 4, 0x5B});
    struct Case {
        const char* what;
        QByteArray stream;
        std::vector<QByteArray> expected;
    };
    const Case cases[] = {
        {"one packet", packet, {read}},
        {"data bytes 16 travel unescaped", Bridge_Packet(with_16), {with_16}},
        {"garbage before", Bytes({0x55, 16, 0, 16, 16}) + packet, {read}},
        {"length field too long", Bytes({16, 1, 20}) + read + Bytes({16, 4}) + packet, {read}},
        {"length field too short", Bytes({16, 1, 3}) + read + Bytes({16, 4}) + packet, {read}},
        {"truncated packet", packet.left(7) + packet, {read}},
        {"empty packet", Bytes({16, 1, 0, 16, 4}) + packet, {read}},
        {"two packets", packet + Bridge_Packet(with_16), {read, with_16}},
        {"garbage only", Bytes({1, 2, 3, 4, 16, 2}), {}},
    };
    // Feeding the whole stream and feeding it byte by byte must give the same packets, so the
    // parser keeps its partial state between calls.
    for (const Case& c : cases) {
        BridgePacketParser whole;
        EXPECT_EQ(whole.Feed(c.stream), c.expected) << c.what;
        // Byte by byte gives the same packets.
        BridgePacketParser split;
        std::vector<QByteArray> found;
        for (char byte : c.stream) {
            for (const QByteArray& p : split.Feed(QByteArray(1, byte))) {
                found.push_back(p);
            }
        }
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST(EmulatorBridgePacket, StalledPacketGivesWayToThePacketsAfterIt) {
    const QByteArray read = Read(64, 10);
    BridgePacketParser parser;
    // A length of 200 makes the parser wait on bytes that belong to the next packet. Skip_Stalled
    // drops the five stalled bytes and rescans what followed them, while Drop_Partial only drops
    // them.
    EXPECT_TRUE(parser.Feed(Bytes({16, 1, 200, 64, 255}) + Bridge_Packet(read)).empty());
    EXPECT_TRUE(parser.Has_Partial());
    EXPECT_EQ(parser.Skip_Stalled(), std::vector<QByteArray>{read});
    EXPECT_FALSE(parser.Has_Partial());
    EXPECT_EQ(parser.Discarded(), 5);

    parser.Feed(Bytes({16, 1, 200, 64}));
    parser.Drop_Partial();
    EXPECT_EQ(parser.Feed(Bridge_Packet(read)), std::vector<QByteArray>{read});
}

TEST(EmulatorBridgePacket, AnswerIsLaidOutLikeTheRequest) {
    EXPECT_EQ(Bridge_Packet(Bytes({0, 'U', 0x31})), Bytes({16, 1, 3, 0, 'U', 0x31, 16, 4}));
}
