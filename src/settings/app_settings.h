#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class IniDocument;
struct ConnectedDevice;
struct SessionState;

// Main window geometry in twips, for the screen-centred defaults.
struct WindowExtent {
    double Screen_Width_Twips = 0;
    double Screen_Height_Twips = 0;
    double Window_Width_Twips = 0;
    double Window_Height_Twips = 0;
};

// Half of (screen - window): the difference made a whole number of twips
// (halves to even), then halved with the fraction dropped.
std::int32_t Centred_Default(double screen_twips, double window_twips);

// Start_Dir + "/SPI_Interface.Ini".
QString App_INI_Path(const QString& start_dir);

// SPI_Interface.Ini: Open_Left, Open_Top, Show_MI_Defaults_Notice (of the
// session) and the device Last_Connected.
void Load_App_Settings(SessionState& session, ConnectedDevice& device, const WindowExtent& extent);
// Rewrites SPI_Interface.Ini whole (the old file becomes its backup).
void Save_App_Settings(SessionState& session, const ConnectedDevice& device);
// Whether the history of writes is kept: WriteHistory of [Setup], on unless
// it reads false.
bool Write_History_On(const IniDocument& app_settings);

// Writes a settings file whole, the old file becoming its backup. These
// files are written as windows close, with no one to show a message to: a
// failure is reported as one line on standard error naming the file and the
// system's reason. No file name means no file is kept: nothing is written.
bool Save_Settings_File(const QString& path, const QByteArray& contents);
