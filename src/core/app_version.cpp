/*
 * Joins APP_VERSION_MAJOR, MINOR and REVISION with points.
 */
#include "core/app_version.h"

QString App_Version_Text() {
    return QStringLiteral("%1.%2.%3")
        .arg(APP_VERSION_MAJOR)
        .arg(APP_VERSION_MINOR)
        .arg(APP_VERSION_REVISION);
}
