#pragma once

#include <QByteArray>
#include <initializer_list>

#include "spi/spi_slave.h"

// Runs one SPI transaction against a device: reply byte k is what the device
// shifted out while request byte k went in.
inline QByteArray Exchange(SpiSlave& device, const QByteArray& request) {
    QByteArray reply;
    device.Begin_Transaction();
    for (char byte : request) {
        reply.append(static_cast<char>(device.Next_Out_Byte()));
        device.Byte_In(static_cast<std::uint8_t>(byte));
    }
    device.End_Transaction();
    return reply;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

// A read: the command byte and n data bytes of 255.
inline QByteArray Read(int command, int n) {
    return Bytes({command}) + QByteArray(n, '\xFF');
}

inline int At(const QByteArray& bytes, int k) {
    return static_cast<std::uint8_t>(bytes[k]);
}

// Sets request byte `position` so that bytes 0..position add up to a multiple of 256.
inline void Seal(QByteArray& request, int position) {
    int sum = 0;
    for (int k = 0; k < position; ++k) {
        sum += At(request, k);
    }
    request[position] = static_cast<char>((256 - sum % 256) % 256);
}
