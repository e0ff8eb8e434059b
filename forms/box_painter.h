#pragma once
// How boxes show a value the user has changed: a tick box's edited value is drawn red
// on screen, and one holding only "*" shows the star, while this switch is on. Also how
// a box's text is measured on one line, for the painter and the box editor alike.

#include "platform/win/types.h"

class CMeasuringContext;
struct CDocInfo;

// Off when the library starts.
void ShowEditedTicksInRed(bool show);

// The width in font units of `length` characters of a box's text on one line, in the
// font `measures` has selected.
int BoxLineWidth(const CMeasuringContext& measures, const char* text, int length);

// The size in page units of `text` drawn on one line in a box: in the document's default
// font, size and style, one line of that font high.
SIZE MeasureBoxLine(CDocInfo& doc, const char* text);
