#pragma once

#include <QString>
#include <QStringList>

#include "settings/last_opened.h"

struct SessionState;

// The list of recently opened setup files (Last_Opened, newest first, with
// Last_Opened_Count entries), as the editors' File menus keep it.

// At most Last_Opened_Max entries, the limit the settings file keeps too.

// Puts name first. A name already listed (exact comparison, upper and lower
// case differ) leaves the list alone and keeps its place; with a full list
// the oldest entry falls off. True when the list changed.
bool Add_To_Last_Open(SessionState& session, const QString& name);

// The caption of a recent entry in a menu: the path, with "&" doubled so that
// it shows as written and makes no shortcut.
QString Last_Opened_Caption(const QString& path);
