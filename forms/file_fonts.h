#pragma once
// Fonts as template files name them.

#include "platform/win/logfont.h"

// Files name the symbol font "Widgebats" with the default charset, and give the bundled
// sans face "ITC Stone Sans" a pitch and family that would pick a serif stand-in: a font
// read from a file gets charset 2 and pitch and family 2 for them. Faces compare
// without regard to letter case.
void FixFileFont(LOGFONTA& font);
