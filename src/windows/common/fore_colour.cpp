/*
 * Converts the program's colour values to Qt colours and sets one as a widget's text colour.
 */
#include "windows/common/fore_colour.h"

#include <QPalette>
#include <QWidget>

QColor To_QColor(std::uint32_t value) {
    // The low byte is red, then green, then blue; any top byte is dropped.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void Set_Fore_Colour(QWidget* widget, std::uint32_t value) {
    QPalette palette = widget->palette();
    const QColor colour = To_QColor(value);
    // Three palette roles are set because boxes, labels and buttons each draw their text from a
    // different one.
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}
