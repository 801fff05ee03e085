/*
 * Counts a volatile counter up to count, taking at least one step.
 */
#include "spi/busy_wait.h"

void Busy_Wait(std::int32_t count) {
    volatile std::int32_t counter = 0;
    do {
        counter = counter + 1;
    } while (counter < count);
}
