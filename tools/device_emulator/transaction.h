#pragma once

#include <QByteArray>
#include <QString>

// What a device saw and answered in one SPI transaction.
struct Transaction {
    enum class Checksum {
        None,  // the request carries no checksum (reads, unknown commands)
        Good,
        Bad,
    };

    QByteArray Request;  // command byte, then the data bytes as they came in
    QByteArray Reply;    // what the device shifted out, byte for byte
    QString Meaning;     // "write settings image: VI=40000 ...", "boot: erase"
    Checksum Verdict = Checksum::None;
    bool In_Boot_Loader = false;  // the boot loader, not the normal firmware, answered
    bool Spoiled = false;         // a --spoil-once byte replaced a byte of the reply
    // The request carries the unlock code or the access text: never write its
    // bytes to a log.
    bool Carries_Secret = false;
};

// The meaning and checksum verdict a device gives a complete request.
struct RequestOutcome {
    QString Meaning;
    Transaction::Checksum Verdict = Transaction::Checksum::None;
    bool Carries_Secret = false;
};
