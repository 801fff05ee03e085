#pragma once

class QLineEdit;

// Shrinks a read-only box's font, half a point at a time down to smallest,
// until its whole text shows; a text that fits keeps the window's font.
void Fit_Text(QLineEdit* box, double smallest_point_size = 6.0);
