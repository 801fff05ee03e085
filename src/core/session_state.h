#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The run's working context: where the INI files are, where the windows
// stand, which notices the user has turned off, and the files in use.
struct SessionState {
    QString Start_Dir;    // directory that holds the INI files
    QString App_Version;  // "901.0.14"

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
    // Before each write, the device's settings are kept in history/ (the
    // WriteHistory key of SPI_Interface.Ini; on unless it says False or 0).
    bool Keep_Write_History = true;
    // While the main window shows "Disconnected" it watches the ports and
    // connects to a device plugged in (WatchPorts; on unless it says False
    // or 0).
    bool Watch_Ports = true;

    int Last_Opened_Count = 0;
    QStringList Last_Opened;

    // A loaded setup file differs from the device and has not been saved.
    // Set by loading, cleared by saving, asked when an editor closes; shared
    // by both editors and not reset when a window opens.
    bool Setup_Changed = false;

    QString SC_Setup_File;
    QString MI_Setup_File;
    QString Upgrade_File;
    // The setup file an editor kept the device's settings in before it asked
    // for a firmware upgrade; empty when none was kept in this hand-over.
    QString Settings_Backup_File;
};
