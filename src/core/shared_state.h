#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The process-wide state that every window and module reads and writes. One
// instance is owned by the application object and handed to each window and
// module by reference; tests make their own.
struct SharedState {
    // SPI buffers: cell 0 of Tx_Buffer is the command byte, every cell holds
    // a byte value 0..255. Each window sizes them for its transfers.
    std::vector<int> Tx_Buffer;
    std::vector<int> Rx_Buffer;

    // 0 = parallel port at a non-standard address, 1..4 = LPT1..LPT4,
    // 5..14 = COM1..COM10 (COM number = index - 4).
    int Port_Index = 0;
    std::uint16_t LPT_Base = 0;  // base I/O address of the parallel port, 0 = none
    bool Connected = false;
    bool Is_NT = false;

    // Busy-wait counts measured by Calibrate.
    std::int32_t Ten_uSec_Count = 0;
    std::int32_t Six_uSec_Count = 0;
    std::int32_t One_uSec_Count = 0;
    bool Delay_Done = false;

    QString Start_Dir;    // directory that holds the INI files
    QString App_Version;  // "901.0.14"

    float Firmware_Version = 0.0f;  // 3.0 divides the two firmware generations
    QString Firmware_Version_Text;
    bool Version_Forced = false;  // settings reads must not overwrite Firmware_Version

    QString Sim_Device;  // empty = real hardware, else the simulated identification letter
    int SC_Drive_Type = 2;
    int MI_Drive_Type = 0;  // 0 none yet, 2 "M", 3 "H" "l" "h", 5 "L"

    bool Show_AD_Debug = false;      // -j
    bool Show_Delay_Counts = false;  // -c
    bool MI_Extra_Bytes = false;     // -d
    bool Allow_Hex_Files = false;    // -f
    bool Show_PWM_View = false;      // -p
    bool Factory_Mode = false;       // -D

    QString Last_Connected;  // "Motor Interface", "Speed Control", "UPGRADE" or "Unknown"
    int Caller_Kind = 0;     // 1 Motor Interface editor, 2 Speed Control editor, 3 main window
    QString Device_Letter;

    // Window positions in twips.
    std::int32_t Open_Left = 0;
    std::int32_t Open_Top = 0;
    std::int32_t Last_Left = 0;
    std::int32_t Last_Top = 0;

    QString App_INI_File;
    QString Editor_INI_File;
    QString INI_File;

    bool Show_MI_Defaults_Notice = true;
    bool Show_SC_Defaults_Notice = false;
    bool Show_DirChg_Notice = false;

    int Last_Opened_Count = 0;
    QStringList Last_Opened;

    // A loaded setup file differs from the device and has not been saved.
    // Set by loading, cleared by saving, asked when an editor closes; shared
    // by both editors and not reset when a window opens.
    bool Setup_Changed = false;

    QString Fault_Short;
    QString Fault_Text;

    QString SC_Setup_File;
    QString MI_Setup_File;
    QString Upgrade_File;

    // Sizes both buffers to cells 0..last (new cells read 0).
    void Size_Buffers(int last) {
        Tx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
        Rx_Buffer.assign(static_cast<std::size_t>(last) + 1, 0);
    }
};
