// The analog input initialisation fed with the device's sample replies
// (0x7E): each input record of three bytes is one read, its first byte
// saying whether the read failed (bit 0) and whether the user accepts before
// it (bit 1), the other two being reply bytes 2 and 3.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "speed_control/sc_analog_init.h"
#include "speed_control/sc_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SC_Analog_Init init;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        if ((data[i] & 2) != 0) {
            init.Accept();
        }
        const std::array<int, 4> rx = {0, 'U', data[i + 1], data[i + 2]};
        const SC_Comm_Status status =
            (data[i] & 1) != 0 ? SC_Comm_Status::Lost : SC_Comm_Status::Connected;
        init.Sample(status, SC_Sample_Value(rx));
        if (const auto shown = init.Sweep_Display()) {
            // Highest, current and lowest: the current reading lies between.
            if ((*shown)[0] < (*shown)[1] || (*shown)[1] < (*shown)[2]) {
                std::abort();
            }
        }
    }
    if (const auto result = init.Result()) {
        static_cast<void>(result->FS + result->C + result->DB);
    }
    return 0;
}
