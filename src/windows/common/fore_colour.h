#pragma once

#include <QColor>
#include <cstdint>

class QWidget;

// The Qt colour of a colour value as the program keeps it (red in the low
// byte; see core/colours.h).
QColor To_QColor(std::uint32_t value);

// Gives a control's text the colour: the text of a box, a label's caption and
// a button's caption alike.
void Set_Fore_Colour(QWidget* widget, std::uint32_t value);
