#pragma once
// One line of text cut to a width with "...".

#include "platform/win/types.h"

#include <string_view>

class QPainter;

namespace Gantry::internal {

enum class EllipsisAlignment { Left, Right };

// Writes the text in the device's font on the rectangle's top line, against its left
// or right edge. A text wider than the rectangle is cut to as many characters as fit
// beside "...", followed by "...". Gives 0, writing nothing, when not even one
// character fits; else 1.
int TextOutWithEllipsis(QPainter& device, std::string_view text, const RECT& rect,
                        EllipsisAlignment alignment);

}  // namespace Gantry::internal
