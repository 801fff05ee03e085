#pragma once

#include "spi/clock.h"

// The local time of day from the system clock.
class SystemClock : public Clock {
  public:
    float Seconds_Since_Midnight() override;
};
