#pragma once

#include <cmath>
#include <cstdint>

#include "core/text_value.h"

// Whole numbers as the editor makes them: rounded, halves to the even
// neighbour, kept inside the 64-bit range (a text can hold any number).
inline std::int64_t SC_Whole(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = Round_Half_Even(value);
    if (rounded >= 9.2e18) {
        return INT64_C(9200000000000000000);
    }
    if (rounded <= -9.2e18) {
        return -INT64_C(9200000000000000000);
    }
    return static_cast<std::int64_t>(rounded);
}
