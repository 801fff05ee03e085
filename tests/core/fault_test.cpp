/*
 * Checks Decode_Fault, which writes a short and a long fault text into SharedState from a code,
 * and MSEL_Valid, which says whether a resolution value is allowed. Both read the firmware version
 * and MI drive type from the state, so each row sets those first on a fresh state.
 */
#include "core/fault.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"

namespace {

struct FaultCase {
    int code;
    float version;
    int mi_drive;
    const char* short_text;
    const char* long_text;
};

TEST(CoreFault, DecodesFlagsAndCodes) {
    // Codes below 128 are bit flags joined with +. Flags 1 and 2 show only from firmware 3.0. Flag
    // 8 reads as the checksum flag on MI drive type 2, so 12 there gives CS+CS. From 128 up, the
    // short text is the code in hex and the long text is a name or UNKNOWN FAULT.
    const FaultCase cases[] = {
        {0, 3.1f, 0, "None", "No Faults to Report"},
        {5, 3.1f, 0, "T+CS", "Ovr Tmp.+SPI CkSum"},
        {5, 2.0f, 0, "CS", "SPI CkSum"},
        {3, 2.0f, 0, "", ""},
        {3, 2.99f, 3, "", ""},
        {3, 3.0f, 3, "T+C", "Ovr Tmp.+Ovr Cur."},
        {8, 2.0f, 2, "CS", "SPI CkSum"},
        {8, 2.0f, 0, "FF", "Flash Full, UPGRADE needed"},
        {8, 2.0f, 5, "FF", "Flash Full, UPGRADE needed"},
        {12, 2.0f, 2, "CS+CS", "SPI CkSum+SPI CkSum"},
        {127, 3.0f, 3, "T+C+CS+FF+DFLT+DATA+FWr",
         "Ovr Tmp.+Ovr Cur.+SPI CkSum+Flash Full, UPGRADE needed+Default CkSum+Settings "
         "CkSum+Flash Write Failure"},
        {112, 1.0f, 0, "DFLT+DATA+FWr", "Default CkSum+Settings CkSum+Flash Write Failure"},
        {194, 3.0f, 0, "0xC2", "BAD_CKSUM"},
        {128, 3.0f, 0, "0x80", "UNKNOWN FAULT"},
        {178, 2.0f, 2, "0xB2", "BAD_USER_CKSUM"},
        {180, 2.0f, 2, "0xB4", "BAD_SIGNATURE"},
        {196, 2.0f, 2, "0xC4", "BAD_REC_TYPE"},
        {197, 2.0f, 2, "0xC5", "UNKNOWN FAULT"},
        {211, 2.0f, 2, "0xD3", "PGM_MEM_TIMEOUT"},
        {225, 2.0f, 2, "0xE1", "MSG_INV_OPCODE"},
        {240, 2.0f, 2, "0xF0", "MEM_MISCOMPARE"},
        {251, 2.0f, 2, "0xFB", "UNASSIGNED_ISR"},
        {252, 2.0f, 2, "0xFC", "UNKNOWN FAULT"},
        {255, 2.0f, 2, "0xFF", "UNKNOWN FAULT"},
    };
    for (const FaultCase& c : cases) {
        SharedState state;
        state.Firmware_Version = c.version;
        state.MI_Drive_Type = c.mi_drive;
        // Stale texts show that both fields are overwritten in every row, and emptied when no flag
        // shows, as code 3 at 2.0 does.
        state.Fault_Short = "stale";
        state.Fault_Text = "stale";
        Decode_Fault(state, c.code);
        EXPECT_EQ(state.Fault_Short, QString::fromLatin1(c.short_text)) << c.code;
        EXPECT_EQ(state.Fault_Text, QString::fromLatin1(c.long_text)) << c.code;
    }
}

struct MselCase {
    int value;
    float version;
    int mi_drive;
    bool valid;
};

TEST(CoreMsel, AllowsResolutionsByFirmware) {
    // 256 passes in every row, while 0, negatives, 3 and 512 fail. Other values hinge on the
    // state: 200 at 2.9 fails on drive type 3 but passes on 5, and 1 needs firmware 3.0.
    const MselCase cases[] = {
        {256, 1.0f, 0, true},  {256, 3.0f, 3, true}, {2, 0.0f, 0, true},    {125, 2.0f, 2, true},
        {200, 2.9f, 3, false}, {200, 2.9f, 5, true}, {200, 3.0f, 0, true},  {1, 2.99f, 2, false},
        {1, 3.0f, 2, true},    {108, 2.0f, 5, true}, {127, 2.0f, 0, false}, {180, 3.5f, 3, true},
        {3, 3.0f, 5, false},   {0, 3.0f, 5, false},  {-2, 3.0f, 5, false},  {512, 3.0f, 5, false},
    };
    for (const MselCase& c : cases) {
        SharedState state;
        state.Firmware_Version = c.version;
        state.MI_Drive_Type = c.mi_drive;
        EXPECT_EQ(MSEL_Valid(state, c.value), c.valid)
            << c.value << " at " << c.version << " drive " << c.mi_drive;
    }
}

}  // namespace
