/*
 * Measures a line in the painter's current font, shortens it if needed and draws it.
 */
#include "util/ellipsis_text.h"

#include "platform/win/qt_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace Gantry::internal {

int TextOutWithEllipsis(QPainter& device, std::string_view text, const RECT& rect,
                        EllipsisAlignment alignment) {
  const QFontMetrics metrics = device.fontMetrics();
  const int width = rect.right - rect.left;
  QString line = QStringFromAnsi(text);
  if (metrics.horizontalAdvance(line) > width) {
    const QString ellipsis = QStringLiteral("...");
    // The whole line is already known to be too wide, so the search starts one character shorter.
    qsizetype kept = line.size() - 1;
    while (kept > 0 && metrics.horizontalAdvance(line.left(kept) + ellipsis) > width) --kept;
    if (kept <= 0) return 0;
    line = line.left(kept) + ellipsis;
  }
  // Measured after the cut, so the dots end at the right edge.
  const int x = alignment == EllipsisAlignment::Right
                    ? rect.right - metrics.horizontalAdvance(line)
                    : rect.left;
  // drawText takes the baseline, hence the added ascent.
  device.drawText(x, rect.top + metrics.ascent(), line);
  return 1;
}

}  // namespace Gantry::internal
