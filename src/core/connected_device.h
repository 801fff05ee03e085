#pragma once

#include <QString>

// Which window a connected device hands over to.
enum class CallerKind {
    None = 0,
    Motor_Interface_Editor = 1,
    Speed_Control_Editor = 2,
    Main_Window = 3,  // the boot loader
};

// What is known about the device at the other end of the link, real or
// simulated: its letter and kind, firmware version, drive types and the last
// fault it reported.
struct ConnectedDevice {
    float Firmware_Version = 0.0f;  // 3.0 divides the two firmware generations
    QString Firmware_Version_Text;
    bool Version_Forced = false;  // settings reads must not overwrite Firmware_Version

    QString Sim_Device;  // empty = real hardware, else the simulated identification letter
    int SC_Drive_Type = 2;
    int MI_Drive_Type = 0;  // 0 none yet, 2 "M", 3 "H" "l" "h", 5 "L"

    QString Device_Letter;
    // "Motor Interface", "Speed Control", "UPGRADE" or "Unknown"; kept in
    // SPI_Interface.Ini from one run to the next.
    QString Last_Connected;
    CallerKind Caller_Kind = CallerKind::None;

    QString Fault_Short;
    QString Fault_Text;
};
