/*
 * Places widgets by twips values stored as dynamic properties on each widget, and converts them to
 * pixels with the widget's logical DPI every time one of them changes. Move and Set_Top keep the
 * stored width and height, so the size is worked out again from twips. The getters return the
 * stored twips, not the pixel geometry.
 */
#include "windows/common/twips_layout.h"

#include <QVariant>
#include <QWidget>

#include "core/twips.h"

namespace twips {
namespace {
int Property(const QWidget* widget, const char* name) {
    // For a widget that was never placed, the property is invalid and toInt gives 0.
    return widget->property(name).toInt();
}

void Apply(QWidget* widget) {
    const double dpi_x = widget->logicalDpiX();
    const double dpi_y = widget->logicalDpiY();
    const int left = Property(widget, "twips_left");
    const int top = Property(widget, "twips_top");
    const int x = Twips_To_Pixels(left, dpi_x);
    const int y = Twips_To_Pixels(top, dpi_y);
    // Right and bottom edges are converted on their own so that neighbours
    // that touch in twips touch in pixels too.
    const int w = Twips_To_Pixels(left + Property(widget, "twips_width"), dpi_x) - x;
    const int h = Twips_To_Pixels(top + Property(widget, "twips_height"), dpi_y) - y;
    widget->setGeometry(x, y, w, h);
}
}  // namespace

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setProperty("twips_left", left);
    widget->setProperty("twips_top", top);
    widget->setProperty("twips_width", width);
    widget->setProperty("twips_height", height);
    Apply(widget);
}

void Move(QWidget* widget, int left, int top) {
    widget->setProperty("twips_left", left);
    widget->setProperty("twips_top", top);
    Apply(widget);
}

void Set_Top(QWidget* widget, int top) {
    // Reads the stored twips left, not the pixel x, so the left edge is kept exactly.
    Move(widget, Left(widget), top);
}

int Left(const QWidget* widget) {
    return Property(widget, "twips_left");
}
int Top(const QWidget* widget) {
    return Property(widget, "twips_top");
}
int Width(const QWidget* widget) {
    return Property(widget, "twips_width");
}
int Height(const QWidget* widget) {
    return Property(widget, "twips_height");
}

int To_Pixels(const QWidget* widget, int value, bool horizontal) {
    return Twips_To_Pixels(value, horizontal ? widget->logicalDpiX() : widget->logicalDpiY());
}
}  // namespace twips
