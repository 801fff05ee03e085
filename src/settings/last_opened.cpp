/*
 * Loads and saves an editor's window position and recent-file list in that editor's own INI file,
 * with kind choosing the section name. Load points INI_File at Editor_INI_File and reads every key
 * from a single parsed document. Save builds a fresh document in memory instead of editing the
 * existing file, so keys not written here are dropped. Both return at once for kinds other than 1
 * and 2, leaving the session untouched.
 */
#include "settings/last_opened.h"

#include <algorithm>

#include "core/session_state.h"
#include "settings/app_settings.h"
#include "settings/ini_document.h"
#include "settings/ini_file.h"

namespace {

const QString Section_Editor_Setup = QStringLiteral("Setup");
const QString Section_List = QStringLiteral("LastOpened");

// Every kind other than 1 maps to SpeedControl, so callers check Known_Kind first.
QString Editor_Section(int kind) {
    return kind == 1 ? QStringLiteral("MotorInterface") : QStringLiteral("SpeedControl");
}

bool Known_Kind(int kind) {
    return kind == 1 || kind == 2;
}

QString Entry_Key(int i) {
    return QStringLiteral("File") + QString::number(i);
}

}  // namespace

QString Editor_INI_Path(const QString& start_dir, int kind) {
    return start_dir + u'/' + Editor_Section(kind) + QStringLiteral(".Ini");
}

void Load_Last_Opened(SessionState& session, int kind, const WindowExtent& extent) {
    if (!Known_Kind(kind)) {
        return;
    }
    session.INI_File = session.Editor_INI_File;
    // One read of the file serves every key.
    const IniDocument document = IniDocument::Read(session.INI_File);
    // A missing or malformed Left or Top falls back to the centred default through value_or.
    const std::int32_t left = Centred_Default(extent.Screen_Width_Twips, extent.Window_Width_Twips);
    session.Open_Left = document.Get_Long(Section_Editor_Setup, "Left", left).value_or(left);
    const std::int32_t top =
        Centred_Default(extent.Screen_Height_Twips, extent.Window_Height_Twips);
    session.Open_Top = document.Get_Long(Section_Editor_Setup, "Top", top).value_or(top);
    // For example, FileCt=9 reads 5, FileCt=-2 reads 0, and FileCt=abc reads 0.
    session.Last_Opened_Count = std::clamp(
        document.Get_Int(Section_Editor_Setup, "FileCt", 0).value_or(0), 0, Last_Opened_Max);
    session.Last_Opened.clear();
    // Each entry missing from the file is stored empty, so the list length always equals the
    // count.
    for (int i = 0; i < session.Last_Opened_Count; ++i) {
        session.Last_Opened.append(document.Value(Section_List, Entry_Key(i)).value_or(QString()));
    }
}

void Save_Last_Opened(SessionState& session, int kind) {
    if (!Known_Kind(kind)) {
        return;
    }
    const QString section = Editor_Section(kind);
    // The headers are laid out first so that the sections appear in this order, with blank lines
    // between them, before Put fills them.
    IniDocument document = IniDocument::From_Lines({u'[' + section + u']', QString(),
                                                    u'[' + Section_Editor_Setup + u']', QString(),
                                                    u'[' + Section_List + u']'});
    document.Put(section, "Ver", session.App_Version);
    document.Put(Section_Editor_Setup, "Left", QString::number(session.Open_Left));
    document.Put(Section_Editor_Setup, "Top", QString::number(session.Open_Top));
    const int count = std::clamp(session.Last_Opened_Count, 0, Last_Opened_Max);
    document.Put(Section_Editor_Setup, "FileCt", QString::number(count));
    // Removes the empty list header; Put recreates the section at the end only when count is above
    // 0, so an empty list leaves no such section.
    document.Delete_Section(Section_List);
    for (int i = 0; i < count; ++i) {
        // value(i) yields an empty string when Last_Opened is shorter than the count.
        document.Put(Section_List, Entry_Key(i), session.Last_Opened.value(i));
    }
    session.INI_File = session.Editor_INI_File;
    Save_Settings_File(session.Editor_INI_File, document.Bytes());
}
