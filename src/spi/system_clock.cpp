/*
 * Gives the local time of day as seconds since midnight, in millisecond steps.
 */
#include "spi/system_clock.h"

#include <QTime>

float SystemClock::Seconds_Since_Midnight() {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}
