/*
 * Loads and saves SPI_Interface.Ini, the program's own settings: window position, the defaults
 * notice, the last connected device and two switches. Loading starts from screen-centred position
 * defaults and lets the file override them. Saving rebuilds the whole file from the session and
 * writes it through Save_Settings_File, which keeps a backup and reports any failure on standard
 * error.
 */
#include "settings/app_settings.h"

#include <QFile>
#include <cstdio>

#include "core/connected_device.h"
#include "core/session_state.h"
#include "core/text_value.h"
#include "settings/backup.h"
#include "settings/ini_document.h"
#include "settings/ini_file.h"

namespace {

const QString Section_App = QStringLiteral("CORVEX_SPI_Interface");
const QString Section_Setup = QStringLiteral("Setup");

}  // namespace

std::int32_t Centred_Default(double screen_twips, double window_twips) {
    // For example, a screen of 19200 twips and a window of 9001 give 10199, halved to 5099. A
    // window wider than the screen gives a negative offset truncated toward zero: -101 gives -50.
    const long long difference = Round_To_Long(screen_twips - window_twips);
    return static_cast<std::int32_t>(difference / 2);
}

QString App_INI_Path(const QString& start_dir) {
    return start_dir + QStringLiteral("/SPI_Interface.Ini");
}

void Load_App_Settings(SessionState& session, ConnectedDevice& device, const WindowExtent& extent) {
    // Load and save both set INI_File to the program's file.
    session.INI_File = session.App_INI_File;
    const IniDocument document = IniDocument::Read(session.INI_File);
    session.Open_Left = Centred_Default(extent.Screen_Width_Twips, extent.Window_Width_Twips);
    session.Open_Top = Centred_Default(extent.Screen_Height_Twips, extent.Window_Height_Twips);
    // A value that is not a number in range leaves the centred default.
    session.Open_Left =
        document.Get_Long(Section_Setup, "Left", session.Open_Left).value_or(session.Open_Left);
    // Get_Long receives the centred value as its default, so a missing key also yields it.
    session.Open_Top =
        document.Get_Long(Section_Setup, "Top", session.Open_Top).value_or(session.Open_Top);
    // A notice flag that is neither a Boolean word nor a number reads false.
    session.Show_MI_Defaults_Notice =
        INI_Bool_Value(document.Get_String(Section_Setup, "QR_DFLTMSG", "True")).value_or(false);
    device.Last_Connected = document.Get_String(Section_Setup, "LastConnected", QString());
    session.Keep_Write_History = Write_History_On(document);
    // Unlike the notice flag, WatchPorts falls back to true for unreadable text.
    session.Watch_Ports =
        INI_Bool_Value(document.Get_String(Section_Setup, "WatchPorts", "True")).value_or(true);
}

bool Write_History_On(const IniDocument& app_settings) {
    return INI_Bool_Value(app_settings.Get_String(Section_Setup, "WriteHistory", "True"))
        .value_or(true);
}

void Save_App_Settings(SessionState& session, const ConnectedDevice& device) {
    IniDocument document = IniDocument::From_Lines(
        {u'[' + Section_App + u']', QString(), u'[' + Section_Setup + u']', QString()});
    document.Put(Section_App, "Ver", session.App_Version);
    document.Put(Section_Setup, "Left", QString::number(session.Last_Left));
    document.Put(Section_Setup, "Top", QString::number(session.Last_Top));
    document.Put(Section_Setup, "QR_DFLTMSG", INI_Bool_Text(session.Show_MI_Defaults_Notice));
    document.Put(Section_Setup, "LastConnected", device.Last_Connected);
    // Written only when turned off: the file stays as it always was.
    if (!session.Keep_Write_History) {
        document.Put(Section_Setup, "WriteHistory", INI_Bool_Text(false));
    }
    if (!session.Watch_Ports) {
        document.Put(Section_Setup, "WatchPorts", INI_Bool_Text(false));
    }
    session.INI_File = session.App_INI_File;
    // The return value is dropped because a failure has already been reported on standard error.
    Save_Settings_File(session.App_INI_File, document.Bytes());
}

bool Save_Settings_File(const QString& path, const QByteArray& contents) {
    if (path.isEmpty()) {
        return false;
    }
    QString reason;
    if (Write_File_With_Backup(path, contents, Backup_Naming::Replace_Extension, &reason)) {
        return true;
    }
    const QByteArray line =
        "Could not save " + QFile::encodeName(path) + ": " + reason.toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
    // Flushed at once, since this runs as windows close and nothing later may flush the stream.
    std::fflush(stderr);
    return false;
}
