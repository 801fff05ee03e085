#include "settings/recent_files.h"

#include <algorithm>

#include "core/session_state.h"

bool Add_To_Last_Open(SessionState& state, const QString& name) {
    // Settings files may hold a count that does not match the keys present:
    // the list always has exactly Last_Opened_Count cells.
    const int count = std::max(state.Last_Opened_Count, 0);
    while (state.Last_Opened.size() < count) {
        state.Last_Opened.append(QString());
    }
    while (state.Last_Opened.size() > count) {
        state.Last_Opened.removeLast();
    }
    state.Last_Opened_Count = count;
    if (state.Last_Opened.contains(name, Qt::CaseSensitive)) {
        return false;
    }
    if (count < Last_Opened_Max) {
        ++state.Last_Opened_Count;
    } else {
        state.Last_Opened.removeLast();
    }
    state.Last_Opened.prepend(name);
    return true;
}

QString Last_Opened_Caption(const QString& path) {
    QString caption = path;
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}
