#include "windows/common/fit_text.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

// The text area of a line edit: its width less the frame and the margins.
int Text_Room(const QLineEdit* box) {
    const QMargins margins = box->textMargins();
    return box->contentsRect().width() - margins.left() - margins.right() - 6;
}

}  // namespace

void Fit_Text(QLineEdit* box, double smallest_point_size) {
    QFont font = box->parentWidget() != nullptr ? box->parentWidget()->font() : box->font();
    box->setFont(font);
    while (QFontMetrics(font).horizontalAdvance(box->text()) > Text_Room(box) &&
           font.pointSizeF() - 0.5 >= smallest_point_size) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        box->setFont(font);
    }
    box->setCursorPosition(0);
}
