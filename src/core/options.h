#pragma once

// What the command-line switches turn on for the whole run (see
// Apply_Switches). Nothing else writes them.
struct Options {
    bool Show_AD_Debug = false;      // -j
    bool Show_Delay_Counts = false;  // -c
    bool MI_Extra_Bytes = false;     // -d
    bool Allow_Hex_Files = false;    // -f
    bool Show_PWM_View = false;      // -p
    bool Factory_Mode = false;       // -D
};
