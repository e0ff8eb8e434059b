/*
 * Measures the application font and packs its average letter width and its height into one LONG.
 */
#include "platform/win/dialog_base_units.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

LONG GetDialogBaseUnits() {
  const QFontMetrics metrics(QGuiApplication::font());
  constexpr int kLetters = 52;
  const int letters =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Adding half the divisor rounds to nearest: 390 pixels for 52 letters gives 416 / 52 = 8, where
  // plain division gives 7. The clamp keeps the result inside a WORD.
  const int width = std::clamp((letters + kLetters / 2) / kLetters, 1, 0xFFFF);
  const int height = std::clamp(metrics.height(), 1, 0xFFFF);
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}
