/*
 * Turns a label's caption into a box's accessible name and ties the label to the box as its buddy.
 */
#include "windows/common/accessible_name.h"

#include <QLabel>
#include <QWidget>

QString Caption_Name(const QString& caption) {
    QString name;
    name.reserve(caption.size());
    for (qsizetype k = 0; k < caption.size(); ++k) {
        // "&&" stands for one "&"; a single "&" marks the mnemonic.
        if (caption[k] == u'&') {
            // Example: "Save && &Exit:" gives "Save & Exit"; a lone "&" at the very end is simply
            // dropped.
            if (k + 1 < caption.size() && caption[k + 1] == u'&') {
                name += u'&';
                ++k;
            }
            continue;
        }
        name += caption[k];
    }
    name = name.trimmed();
    if (name.endsWith(u':')) {
        name.chop(1);
    }
    return name.trimmed();
}

void Name_After_Label(QWidget& box, QLabel& label) {
    box.setAccessibleName(Caption_Name(label.text()));
    label.setBuddy(&box);
}
