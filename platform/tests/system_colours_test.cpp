/*
 * Checks GetSysColor against the application's palette and GetDialogBaseUnits against its font.
 * Both tests change state that the whole application shares, so each saves the old value first and
 * puts it back at the end.
 */
#include "platform/win/colors.h"
#include "platform/win/dialog_base_units.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <gtest/gtest.h>

// The Qt application these tests need is the one win_test.cpp registers.

namespace {

TEST(GetSysColor, EachSystemColourIsItsPaletteRole) {
  struct Case {
    int index;
    QPalette::ColorRole role;
  };
  const Case kCases[] = {
      {COLOR_BTNFACE, QPalette::Button},       {COLOR_BTNHIGHLIGHT, QPalette::Light},
      {COLOR_3DLIGHT, QPalette::Midlight},     {COLOR_BTNSHADOW, QPalette::Dark},
      {COLOR_3DDKSHADOW, QPalette::Shadow},    {COLOR_BTNTEXT, QPalette::ButtonText},
      {COLOR_WINDOWTEXT, QPalette::WindowText}, {COLOR_HIGHLIGHT, QPalette::Highlight},
      {COLOR_WINDOW, QPalette::Base},
  };
  const QPalette before = QApplication::palette();
  QPalette test = before;
  // Each role gets its own red value, 10 to 18, so a colour read from the wrong role shows. The
  // second loop counts through the same values again.
  int shade = 10;
  for (const Case& c : kCases) test.setColor(c.role, QColor(shade++, 100, 200));
  QApplication::setPalette(test);
  shade = 10;
  for (const Case& c : kCases) EXPECT_EQ(GetSysColor(c.index), RGB(shade++, 100, 200)) << c.index;
  // An index without a palette role gives 0, which is black.
  EXPECT_EQ(GetSysColor(1), 0u);
  QApplication::setPalette(before);
}

TEST(GetDialogBaseUnits, FollowTheApplicationFont) {
  // The fixed-pitch face's letters average 7.8 pixels at 13 and 12.04 at 20.
  struct Case {
    int pixels;
    WORD width;
    WORD height;
  };
  const Case kCases[] = {{13, 8, 15}, {20, 12, 24}};
  const QFont before = QApplication::font();
  for (const Case& c : kCases) {
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(c.pixels);
    QApplication::setFont(font);
    // The low word holds the width and the high word the height, in whole pixels: 7.8 becomes 8
    // and 12.04 becomes 12.
    const auto units = static_cast<DWORD>(GetDialogBaseUnits());
    EXPECT_EQ(LOWORD(units), c.width) << c.pixels;
    EXPECT_EQ(HIWORD(units), c.height) << c.pixels;
  }
  QApplication::setFont(before);
}

}  // namespace
