/*
 * Runs the window helpers on real dialogs built by TestDialog and reads the outcome back through
 * Qt: visibility, geometry, focus, child order and frame position. Controls are found by id
 * through the window handle, so handle and widget must stay in step. The last part sends a
 * header's column widths through an archive and back, including archives that do not fit the
 * header.
 */
#include "platform/files/archive.h"
#include "util/header_archive.h"
#include "util/tests/test_dialog.h"
#include "util/window_functions.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ShowDlgGroup, ShowsAndHidesWhatLiesWhollyInsideTheGroupBox) {
  TestDialog dialog;
  // The box covers x 10 to 210 and y 10 to 110. Item 4 starts inside but ends at x 250 and y 120,
  // so it must not be touched.
  dialog.Add<QGroupBox>(1, QRect(10, 10, 200, 100));
  dialog.Add<QLabel>(2, QRect(20, 30, 50, 20));
  dialog.Add<QLineEdit>(3, QRect(100, 30, 100, 20));
  dialog.Add<QPushButton>(4, QRect(150, 90, 100, 30));  // reaches outside
  dialog.Add<QPushButton>(5, QRect(250, 30, 50, 20));   // outside
  // isHidden reports the widget's own state, whereas isVisible would also depend on whether its
  // parents are shown.
  auto hidden = [&](int id) { return WidgetFromHandle(GetDlgItem(dialog.Handle(), id))->isHidden(); };
  ShowDlgGroup(dialog.Handle(), 1, FALSE);
  EXPECT_TRUE(hidden(1) && hidden(2) && hidden(3));
  EXPECT_FALSE(hidden(4) || hidden(5));
  ShowDlgGroup(dialog.Handle(), 1, TRUE);
  EXPECT_FALSE(hidden(1) || hidden(2) || hidden(3));
}

TEST(ReplaceWindow, TheNewWindowTakesTheOldOnesPlace) {
  TestDialog dialog;
  dialog.Add<QLabel>(1, QRect(0, 0, 10, 10));
  auto* old = dialog.Add<QLineEdit>(2, QRect(20, 30, 120, 24));
  dialog.Add<QLabel>(3, QRect(0, 50, 10, 10));
  // Added last and with another id, place and size, so each property checked below must have been
  // taken over from the old control.
  auto* replacement = dialog.Add<QPushButton>(9, QRect(0, 0, 5, 5));
  // Focus can only be given inside the active window, and the replacement must inherit it from the
  // old control.
  dialog.Activate();
  old->setFocus();
  const HWND oldWindow = GetDlgItem(dialog.Handle(), 2);
  const HWND newWindow = GetDlgItem(dialog.Handle(), 9);

  ReplaceWindow(oldWindow, newWindow);
  EXPECT_FALSE(IsWindow(oldWindow));
  // The new window takes over the old id as well, so code that looks up control 2 now finds the
  // replacement.
  EXPECT_EQ(GetDlgItem(dialog.Handle(), 2), newWindow);
  EXPECT_EQ(replacement->geometry(), QRect(20, 30, 120, 24));
  EXPECT_TRUE(replacement->hasFocus());
  EXPECT_FALSE(replacement->isHidden());
  ProcessPendingEvents();
  std::vector<QWidget*> order;
  // Qt keeps child widgets in stacking order. The replacement was created after label 3 but must
  // now stand between the two labels.
  for (QObject* child : dialog.Widget()->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) order.push_back(widget);
  }
  const std::vector<QWidget*> expected = {WidgetFromHandle(GetDlgItem(dialog.Handle(), 1)),
                                          replacement,
                                          WidgetFromHandle(GetDlgItem(dialog.Handle(), 3))};
  EXPECT_EQ(order, expected);
}

TEST(CentreWindow, CentresOverTheOtherWindowAndStaysOnTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  TestDialog over;
  TestDialog moved;
  moved.Widget()->resize(200, 100);
  // The frame includes title bar and borders, which must stay on the desktop too.
  auto frame = [](const TestDialog& dialog) { return dialog.Widget()->frameGeometry(); };
  enum class Kept { Centred, Left, Top, Right, Bottom };
  struct Case { QPoint overAt; Kept kept; };
  // The window beneath is about 400 by 300. At x -300 its centre lies near -100, so a window 200
  // wide centred there would run from about -200 to 0 and has to be pushed back to the left edge.
  // The other edges work alike.
  const Case kCases[] = {
      {{300, 200}, Kept::Centred},
      {{-300, 200}, Kept::Left},
      {{300, -250}, Kept::Top},
      {{desktop.width() - 100, 200}, Kept::Right},
      {{300, desktop.height() - 50}, Kept::Bottom},
  };
  for (const Case& c : kCases) {
    over.Widget()->move(c.overAt);
    CentreWindow(moved.Handle(), over.Handle());
    const QRect placed = frame(moved);
    const QPoint centreGap = placed.center() - frame(over).center();
    const std::string what = std::to_string(c.overAt.x()) + "," + std::to_string(c.overAt.y());
    switch (c.kept) {
      case Kept::Centred:
        // Halving an odd difference can shift the centre by one pixel on each axis, two in all.
        EXPECT_LE(centreGap.manhattanLength(), 2) << what;
        break;
      case Kept::Left:
        EXPECT_EQ(placed.left(), desktop.left()) << what;
        // Only the axis that ran off the desktop is corrected; the other stays centred.
        EXPECT_LE(std::abs(centreGap.y()), 1) << what;
        break;
      case Kept::Top:
        EXPECT_EQ(placed.top(), desktop.top()) << what;
        EXPECT_LE(std::abs(centreGap.x()), 1) << what;
        break;
      case Kept::Right:
        EXPECT_EQ(placed.right(), desktop.right()) << what;
        break;
      case Kept::Bottom:
        EXPECT_EQ(placed.bottom(), desktop.bottom()) << what;
        break;
    }
  }
  // Without another window, the desktop itself is the area to centre on.
  CentreWindow(moved.Handle(), nullptr);
  EXPECT_LE((frame(moved).center() - desktop.center()).manhattanLength(), 2);
}

TEST(ScreenToClientRect, ConvertsBothCorners) {
  TestDialog dialog;
  auto* edit = dialog.Add<QLineEdit>(1, QRect(20, 30, 100, 20));
  const QPoint origin = edit->mapToGlobal(QPoint(0, 0));
  // Both corners lie at known distances from the control's origin, so converting the first corner
  // alone would leave right and bottom in screen coordinates.
  RECT rect{origin.x() + 1, origin.y() + 2, origin.x() + 11, origin.y() + 12};
  EXPECT_TRUE(ScreenToClientRect(GetDlgItem(dialog.Handle(), 1), &rect));
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 11);
  EXPECT_EQ(rect.bottom, 12);
  EXPECT_FALSE(ScreenToClientRect(nullptr, &rect));
}

// Owns the models and headers for the length of a test; HeaderOf hands out plain pointers. The
// headers are declared last and so destroyed first, before the models they show.
class SerializeHeaderTest : public testing::Test {
 protected:
  QHeaderView* HeaderOf(int columns) {
    models_.push_back(std::make_unique<QStandardItemModel>(1, columns));
    headers_.push_back(std::make_unique<QHeaderView>(Qt::Horizontal));
    // A header has one section per model column, so without the model there would be nothing to
    // resize.
    headers_.back()->setModel(models_.back().get());
    return headers_.back().get();
  }

 private:
  std::vector<std::unique_ptr<QStandardItemModel>> models_;
  std::vector<std::unique_ptr<QHeaderView>> headers_;
};

TEST_F(SerializeHeaderTest, StoresAndLoadsTheColumnWidths) {
  QHeaderView* stored = HeaderOf(3);
  for (int column = 0; column < 3; ++column) stored->resizeSection(column, 40 + column * 25);
  CArchive out("columns");
  SerializeHeader(out, *stored);
  // The column count comes first, then each width, as four-byte little-endian numbers: 3, 40
  // (0x28), 65 (0x41) and 90 (0x5a), 16 bytes in all.
  EXPECT_EQ(out.Stored(), std::string("\3\0\0\0\x28\0\0\0\x41\0\0\0\x5a\0\0\0", 16));

  QHeaderView* loaded = HeaderOf(3);
  // The same SerializeHeader call now loads, because this archive was built from stored bytes.
  CArchive in("columns", out.Stored());
  SerializeHeader(in, *loaded);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(loaded->sectionSize(column), 40 + column * 25);

  QHeaderView* other = HeaderOf(2);
  const int before = other->sectionSize(0);
  CArchive again("columns", out.Stored());
  SerializeHeader(again, *other);
  // Widths stored for three columns are not applied to a header with two.
  EXPECT_EQ(other->sectionSize(0), before);

  // Nine bytes hold the count, the first width and one byte of the second, so reading must fail
  // part-way.
  CArchive shortArchive("columns", out.Stored().substr(0, 9));
  EXPECT_THROW(SerializeHeader(shortArchive, *HeaderOf(3)), CArchiveException);
}

}  // namespace
