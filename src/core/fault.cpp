/*
 * Turns a device fault byte into short and long texts in ConnectedDevice, and checks microstep
 * resolutions against the connected firmware. Decode_Fault treats 0 as no fault. Codes of 128 and
 * above are single numbered faults looked up in Fault_Codes. Smaller codes are sets of bits from
 * Fault_Flags, whose names are joined with '+'. Both functions read Firmware_Version and
 * MI_Drive_Type, so those need to be set before they are called.
 */
#include "core/fault.h"

#include <QStringList>
#include <array>

#include "core/connected_device.h"

namespace {

constexpr float Version_3 = 3.0f;

struct FaultFlag {
    int bit;
    const char* short_name;
    const char* long_name;
};

// Kept in bit order, so the joined names come out lowest bit first.
constexpr std::array<FaultFlag, 7> Fault_Flags{{
    {1, "T", "Ovr Tmp."},
    {2, "C", "Ovr Cur."},
    {4, "CS", "SPI CkSum"},
    {8, "FF", "Flash Full, UPGRADE needed"},
    {16, "DFLT", "Default CkSum"},
    {32, "DATA", "Settings CkSum"},
    {64, "FWr", "Flash Write Failure"},
}};

struct FaultCode {
    int code;
    const char* name;
};

constexpr std::array<FaultCode, 26> Fault_Codes{{
    {178, "BAD_USER_CKSUM"},  {179, "BAD_MTR_CKSUM"},   {180, "BAD_SIGNATURE"},
    {192, "CMD_ERROR"},       {193, "BAD_LOCK_CODE"},   {194, "BAD_CKSUM"},
    {195, "BAD_HEX_REC"},     {196, "BAD_REC_TYPE"},    {208, "PGM_MEM_TBL_OP"},
    {209, "PGM_MEM_FUNC_NM"}, {210, "PGM_MEM_NUM_ARG"}, {211, "PGM_MEM_TIMEOUT"},
    {224, "MSG_BAD_CKSUM"},   {225, "MSG_INV_OPCODE"},  {240, "MEM_MISCOMPARE"},
    {241, "REG_TEST1"},       {242, "REG_TEST2"},       {243, "IRAM_ADDR_FOLD"},
    {244, "IRAM_ADDR_ZERO"},  {245, "STACK_TEST"},      {246, "UART_TEST"},
    {247, "SPI_TEST"},        {248, "TIMER_TEST"},      {249, "IMG_BAD_HDR"},
    {250, "IMG_BAD_CKSUM"},   {251, "UNASSIGNED_ISR"},
}};

}  // namespace

void Decode_Fault(ConnectedDevice& state, int code) {
    if (code == 0) {
        state.Fault_Short = QStringLiteral("None");
        state.Fault_Text = QStringLiteral("No Faults to Report");
        return;
    }
    if (code >= 128) {
        // A code missing from the table keeps its hex short text with "UNKNOWN FAULT": 200 gives
        // "0xC8".
        state.Fault_Short = QStringLiteral("0x") + QString::number(code, 16).toUpper();
        state.Fault_Text = QStringLiteral("UNKNOWN FAULT");
        for (const FaultCode& entry : Fault_Codes) {
            if (entry.code == code) {
                state.Fault_Text = QString::fromLatin1(entry.name);
            }
        }
        return;
    }
    const bool from_version_3 = state.Firmware_Version >= Version_3;
    QStringList short_names;
    QStringList long_names;
    for (const FaultFlag& flag : Fault_Flags) {
        if ((code & flag.bit) == 0) {
            continue;
        }
        const FaultFlag* listed = &flag;
        // Before firmware 3.0, bits 1 and 2 are skipped: code 3 on version 2.5 leaves both texts
        // empty.
        if ((flag.bit == 1 || flag.bit == 2) && !from_version_3) {
            continue;
        }
        if (flag.bit == 8 && state.MI_Drive_Type == 2) {
            // For example, with MI_Drive_Type 2, code 24 (bits 8 and 16) gives "CS+DFLT".
            listed = &Fault_Flags[2];  // this drive reports bit 3 as an SPI checksum fault
        }
        short_names.append(QString::fromLatin1(listed->short_name));
        long_names.append(QString::fromLatin1(listed->long_name));
    }
    state.Fault_Short = short_names.join(u'+');
    state.Fault_Text = long_names.join(u'+');
}

bool MSEL_Valid(const ConnectedDevice& state, int value) {
    switch (value) {
        case 2:
        case 4:
        case 5:
        case 8:
        case 10:
        case 16:
        case 25:
        case 32:
        case 50:
        case 64:
        case 125:
        case 128:
        case 250:
        case 256:
            return true;
        case 1:
        case 100:
        case 108:
        case 127:
        case 180:
        case 200:
            // These six values are accepted only from firmware 3.0 on or with MI_Drive_Type 5;
            // every value not listed is refused.
            return state.Firmware_Version >= Version_3 || state.MI_Drive_Type == 5;
        default:
            return false;
    }
}
