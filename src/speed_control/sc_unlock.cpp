/*
 * Reads the unlock code from the hardware INI in the start directory.
 */
#include "core/shared_state.h"
#include "speed_control/sc_codec.h"
#include "spi/hardware_ini.h"

QString SC_Unlock_Code(const SharedState& state) {
    return Load_Hardware_Ini(state.Start_Dir).Unlock_Code;
}
