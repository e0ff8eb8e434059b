#pragma once
// The limit an edit control puts on typing: no change may make the text longer than the
// limit, but a longer text set by the program stays whole and can still be shortened.
// (QLineEdit::setMaxLength would cut it.)

class QLineEdit;

// Limits typing into `edit` to `maximum` characters; 0 takes the limit away.
void LimitTyping(QLineEdit& edit, int maximum);
