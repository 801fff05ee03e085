#pragma once

// Clocks for tests that must not wait for real time to pass.

#include <deque>
#include <stdexcept>
#include <vector>

#include "spi/clock.h"

// A clock that returns the times it was given in turn. A read past the last
// one throws, so a measurement that would never end fails instead.
class FedClock : public Clock {
  public:
    explicit FedClock(std::vector<float> times) : times_(times.begin(), times.end()) {}
    float Seconds_Since_Midnight() override {
        if (times_.empty()) {
            throw std::runtime_error("clock read past the fed times");
        }
        ++reads;
        const float t = times_.front();
        times_.pop_front();
        return t;
    }
    int reads = 0;

  private:
    std::deque<float> times_;
};

// A clock that moves on by a fixed step per read; with the 20 ms default
// Calibrate counts 25 reads and ends at once.
class SteppingClock : public Clock {
  public:
    explicit SteppingClock(float start = 1000.0f, float step = 0.02f) : now_(start), step_(step) {}
    float Seconds_Since_Midnight() override { return now_ += step_; }

  private:
    float now_;
    float step_;
};
