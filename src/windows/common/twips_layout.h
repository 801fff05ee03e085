#pragma once

class QWidget;

// Geometry of the editors' controls is kept in twips, as designed. Each
// placed widget carries its twips position as properties ("twips_left" ...)
// so that later moves and tests work in the same units.
namespace twips {
void Place(QWidget* widget, int left, int top, int width, int height);
void Move(QWidget* widget, int left, int top);
void Set_Top(QWidget* widget, int top);
int Left(const QWidget* widget);
int Top(const QWidget* widget);
int Width(const QWidget* widget);
int Height(const QWidget* widget);
// A length in pixels along x (horizontal) or y.
int To_Pixels(const QWidget* widget, int value, bool horizontal);
}  // namespace twips
