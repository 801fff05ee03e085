#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "device_model.h"

// The requests an emulated device saw whose command byte is `command`, in
// the order they came.
inline std::vector<QByteArray> Requests_Of(const DeviceModel& device, int command) {
    std::vector<QByteArray> found;
    for (const Transaction& t : device.Transactions()) {
        if (!t.Request.isEmpty() && static_cast<std::uint8_t>(t.Request[0]) == command) {
            found.push_back(t.Request);
        }
    }
    return found;
}
