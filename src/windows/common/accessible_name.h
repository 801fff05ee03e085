#pragma once

#include <QString>

class QLabel;
class QWidget;

// The name a screen reader gives a box: its label's caption without the
// mnemonic "&" and the closing colon ("&Serial Number:" -> "Serial Number").
QString Caption_Name(const QString& caption);

// Names the box after its label, and makes the label its buddy.
void Name_After_Label(QWidget& box, QLabel& label);
