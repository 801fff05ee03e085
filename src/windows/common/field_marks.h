#pragma once

#include "core/field_mark.h"

class QWidget;

// Shows a field's mark on its control as the colour of its text. A missing
// control (nullptr) or the mark None leaves everything as it is.
void Show_Mark(QWidget* widget, Field_Mark mark);
