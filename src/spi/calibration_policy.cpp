/*
 * Decides whether busy-wait calibration is worth running, from the delay-count switch and from
 * whether a parallel port is set, listed or in use.
 */
#include "spi/calibration_policy.h"

#include "core/link_state.h"
#include "spi/port_io.h"

bool Calibration_Needed(bool show_delay_counts, bool parallel_port_in_use) {
    return show_delay_counts || parallel_port_in_use;
}

// A typed non-standard base alone is enough; otherwise the first of LPT1..LPT4 with a nonzero
// address ends the probe.
bool Start_Up_Probes_Parallel_Port(const LinkState& link, PortIo& port_io) {
    if (link.LPT_Base != 0) {
        return true;
    }
    for (int n = 1; n <= 4; ++n) {
        if (port_io.GetLPTPortAddress(n) != 0) {
            return true;
        }
    }
    return false;
}

bool Connected_Through_Parallel_Port(const LinkState& link) {
    return link.Port_Index >= 0 && link.Port_Index <= 4;
}
