#pragma once

class QWidget;

// Text that fits: a control placed in twips is never narrower than its text
// (caption, list items, frame title) in the font it has, whichever font the
// desktop gives.
//
// Fit_Controls widens each control below client whose text does not fit, by
// what it lacks; whatever stands to its right in the same rows moves over by
// as much, and a frame that no longer holds its controls widens in turn.
// Controls whose text fits keep their designed place, so a window in a font
// that fits its design looks as designed. client_width: the client's width
// in twips; returns how many twips wider it has to be to hold its controls
// with the right margin it was designed with (0 when it holds them). Text
// boxes are left as they are: their texts are the user's, and read-only ones
// fit their font instead (fit_text.h).
int Fit_Controls(QWidget* client, int client_width);

// Bold or not in whatever font the window has: only the weight is the
// control's own, so that it follows a later change of the window's font.
void Set_Bold(QWidget* widget, bool bold);

// The width in pixels a control needs to show its whole text in its font,
// or 0 for a control without a text of its own.
int Text_Width_Needed(const QWidget* control);
