#pragma once
// Static texts that choose their own colour and font by a code at the end of the text:
// "Total{{F=5 S=1}}" shows "Total" in red, in bold 12-point Times New Roman. F picks a
// colour (0-16), S a font (0-11); letters in any case, blanks allowed. The code and all
// after it are dropped from the text; a text without a code readable as F or S is left
// alone.

#include "platform/win/types.h"

#include <optional>
#include <string>
#include <string_view>

class QLabel;

struct EnhancedStaticCode {
  std::string visibleText;
  std::optional<int> colour;  // as read, in range or not
  std::optional<int> font;
};

// Nothing when the text carries no code with an F or an S.
std::optional<EnhancedStaticCode> ReadEnhancedStaticCode(std::string_view text);

// Applies the code of every static child of the dialog.
void SubclassStaticWindowsForEnhanced(HWND dialog);
// Applies the code of one label's text.
void MakeEnhancedStatic(QLabel& label);
