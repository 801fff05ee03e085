/*
 * Resolves setup paths against the start directory and checks that a read document has [Setup]
 * keys.
 */
#include "settings/setup_file.h"

#include <QDir>

#include "core/session_state.h"
#include "settings/ini_document.h"

QString Setup_File_Path(const SessionState& session, const QString& path) {
    // An empty path or an empty start directory returns the path unchanged, relative or not.
    if (path.isEmpty() || session.Start_Dir.isEmpty()) {
        return path;
    }
    return QDir(session.Start_Dir).absoluteFilePath(path);
}

bool Setup_File_Loadable(const IniDocument& file) {
    return file.Origin() == IniDocument::Source::Read && file.Has_Keys(QStringLiteral("Setup"));
}
