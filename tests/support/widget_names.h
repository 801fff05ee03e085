#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <set>

// The names that more than one widget under root carries (Qt's own "qt_..."
// helpers left out), and how many named widgets there are in all.
struct WidgetNames {
    QStringList Repeated;
    std::size_t Count = 0;
};

inline WidgetNames Widget_Names(const QObject& root) {
    WidgetNames result;
    std::set<QString> seen;
    for (const QObject* child : root.findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (!child->isWidgetType() || name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) {
            continue;
        }
        if (!seen.insert(name).second) {
            result.Repeated << name;
        }
    }
    result.Count = seen.size();
    return result;
}
