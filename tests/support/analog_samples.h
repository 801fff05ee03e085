#pragma once

// Scripted analog samples of the emulated Speed Control for Analog >
// Initialize: counts, Not_Valid for a sample the device marks not valid.
#include <vector>

#include "speed_control_model.h"

namespace analog_samples {

inline constexpr int Not_Valid = -1;

inline std::vector<AnalogSample> Samples(const std::vector<int>& counts) {
    std::vector<AnalogSample> samples;
    for (int v : counts) {
        samples.push_back(v == Not_Valid ? AnalogSample{0, false} : AnalogSample{v, true});
    }
    return samples;
}

// 25 samples of 500 and 25 of 510: average 505, spread 10.
inline std::vector<int> Centre_500_510() {
    std::vector<int> samples;
    for (int i = 0; i < 25; ++i) {
        samples.push_back(500);
        samples.push_back(510);
    }
    return samples;
}

}  // namespace analog_samples
