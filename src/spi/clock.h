#pragma once

// The time of day that Calibrate counts reads of.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since midnight, as a 32-bit float.
    virtual float Seconds_Since_Midnight() = 0;
};
