#pragma once

#include <vector>

#include "buffer_cells.h"
#include "motor_interface/mi_entries.h"
#include "motor_interface/mi_layout.h"
#include "motor_interface/mi_settings.h"

// The controls of an editor showing these values: texts for the boxes and
// lists, indexes for the clock type and the option pairs.
struct MiValues {
    int MRC = 25;
    int MHC = 5;
    int MSEL = 256;
    bool Half_Step = false;
    int HCDT = 500;
    bool CW = true;
    int CLKTYP = 0;
    int PWM[4] = {0x66, 0x5A, 0xAA, 0x22};
    const char* User_ID = "ABC";
};

inline MI_Entries Entries_Of(const MiValues& v) {
    MI_Image image;
    image.MRC = v.MRC;
    image.MHC = v.MHC;
    image.MSEL = v.MSEL;
    image.HLFFUL = v.Half_Step ? 1 : 0;
    image.HCDT = v.HCDT;
    image.CW_CCW = v.CW ? 0 : 1;
    image.CLKTYP = v.CLKTYP;
    image.PWMMSK = v.PWM[0];
    image.PWMPER = v.PWM[1];
    image.PWMSFRQ = v.PWM[2];
    image.PWMCTL = v.PWM[3];
    image.User_ID = QString::fromLatin1(v.User_ID);
    return MI_Entries_Of(image);
}

inline MI_Drive Drive(MI_Class drive_class, float version) {
    return MI_Drive{drive_class, version};
}

// A reply whose cells are 255 but for the given bytes from reply byte 1 on.
inline std::vector<int> Reply(std::initializer_list<int> bytes) {
    std::vector<int> rx(MI_Buffer_Last + 1, 255);
    int k = 1;
    for (int b : bytes) {
        rx[static_cast<std::size_t>(k++)] = b;
    }
    return rx;
}
