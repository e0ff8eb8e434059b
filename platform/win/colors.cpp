/*
 * Looks up system colours in a table that pairs each index with a palette role, then packs the
 * role's colour into a COLORREF.
 */
#include "platform/win/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColour {
  int index;
  QPalette::ColorRole role;
};

constexpr SystemColour kSystemColours[] = {
    {COLOR_WINDOW, QPalette::Base},
    {COLOR_WINDOWTEXT, QPalette::WindowText},
    {COLOR_HIGHLIGHT, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Dark},
    {COLOR_BTNTEXT, QPalette::ButtonText},
    {COLOR_BTNHIGHLIGHT, QPalette::Light},
    {COLOR_3DDKSHADOW, QPalette::Shadow},
    {COLOR_3DLIGHT, QPalette::Midlight},
    {COLOR_APPWORKSPACE, QPalette::Mid},
};

}  // namespace

COLORREF GetSysColor(int index) {
  for (const SystemColour& colour : kSystemColours) {
    if (colour.index != index) continue;
    // The palette is read on each call, so a change of it shows at the next call. Alpha is
    // dropped, as a COLORREF built by RGB has no place for it.
    const QColor qt = QGuiApplication::palette().color(colour.role);
    return RGB(static_cast<BYTE>(qt.red()), static_cast<BYTE>(qt.green()),
               static_cast<BYTE>(qt.blue()));
  }
  return 0;
}
