// The window's page: which one is shown, what the host is asked for, and what becomes of
// it when the form is loaded again, fails to load or is freed under the window.

#include "forms/tests/form_filler_fixture.h"
#include "platform/win/colors.h"

#include <QImage>

namespace {

// Takes a shown form window through page turns, reloads, a failed load and closing, and checks the
// hook log, the cached texts, the scroll ranges, the window style and painted pixels. Tests load
// the form before showing it, and clear `calls` just before a step whose hooks they compare, since
// the log only grows. These two style bits tell whether the window carries scroll bars of its own.
constexpr DWORD kOwnBars = WS_HSCROLL | WS_VSCROLL;

// Reads the text straight from the page's pool, so the look itself asks the host for nothing.
// `shape` is an index into the page's shapes, not a box id: on page 0, shape 2 is box 202. Neither
// index is checked, so the form must be loaded and have that page and shape.
const char* CachedText(RecordingFiller& filler, unsigned page, unsigned shape) {
  const CPage& p = filler.GetDocInfo()->pages[page];
  return p.pool.GetText(p.shapes[shape].textOffset);
}


TEST_F(FormFillerTest, EachPageAsksTheHostForItsBoxTexts) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  filler_->calls.clear();
  ASSERT_EQ(filler_->SetCurrentPage(1), 1);
  EXPECT_EQ(filler_->calls, (std::vector<std::string>{"OnSetPage", "RequestForText 301 0"}));
  EXPECT_STREQ(CachedText(*filler_, 1, 0), "Box #301 i0");

  filler_->calls.clear();
  ASSERT_EQ(filler_->SetCurrentPage(0), 1);
  // Page 0 was left a moment ago, and its texts went then, so coming back asks for each of them
  // again. The numbers are box id and instance.
  EXPECT_EQ(filler_->calls,
            (std::vector<std::string>{"OnSetPage", "RequestForText 201 1", "RequestForText 202 1",
                                      "RequestForText 203 2"}));
  EXPECT_STREQ(CachedText(*filler_, 0, 2), "Box #202 i1");
  EXPECT_STREQ(CachedText(*filler_, 1, 0), "") << "the page left lets its texts go";

  filler_->calls.clear();
  EXPECT_EQ(filler_->SetCurrentPage(0), 0) << "the page shown already";
  EXPECT_TRUE(filler_->calls.empty());
}

TEST_F(FormFillerTest, ATurnedPageSwapsTheDisplayedSize) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  filler_->SetCurrentPage(1);
  EXPECT_EQ(filler_->GetPageSize(1).cx, 2970);
  EXPECT_EQ(filler_->GetPageSize(1).cy, 2100);
  EXPECT_EQ(filler_->GetPageSize(0).cx, 2100);
  // The ranges are the first page's, exchanged: 3224 page units / (254 / 96) gives 1218 pixels,
  // now across, and 2354 gives 889, now down.
  EXPECT_EQ(Bar(Window(), SB_HORZ).nMax, 1218);
  EXPECT_EQ(Bar(Window(), SB_VERT).nMax, 889);
}

TEST_F(FormFillerTest, PageStepsStopAtTheEnds) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  EXPECT_EQ(filler_->PrevPage(), 0);
  EXPECT_EQ(filler_->GetCurrentPage(), 0u);
  EXPECT_EQ(filler_->NextPage(), 1);
  EXPECT_EQ(filler_->NextPage(), 0);
  EXPECT_EQ(filler_->GetCurrentPage(), 1u);
  // ~0u is the largest index, which would wrap round to 0 if one were added to it before the
  // comparison.
  for (unsigned beyond : {2u, 7u, ~0u}) {
    EXPECT_EQ(filler_->SetCurrentPage(beyond), 0) << beyond;
    EXPECT_EQ(filler_->GetCurrentPage(), 1u) << beyond;
  }
}

TEST_F(FormFillerTest, AFormWithoutPagesShowsBackgroundOnly) {
  ASSERT_TRUE(Load("two_pages"));
  Show(300, 200);
  const QPoint middle(150, 100);
  // Unscrolled, the page's corner is at about (66, 59), so this point lies on the page. Seeing
  // white here first shows that the background found below comes from the second load.
  ASSERT_EQ(Widget()->grab().toImage().pixelColor(middle), QColor(Qt::white)) << "the page";

  ASSERT_TRUE(Load("no_pages"));
  EXPECT_EQ(filler_->GetNumPages(), 0u);
  EXPECT_EQ(Style() & kOwnBars, 0u);
  const QImage shown = Widget()->grab().toImage();
  // (299, 199) is the last pixel of the 300 x 200 window; it shows the canvas colour only because
  // the bars are gone.
  for (QPoint at : {QPoint(0, 0), middle, QPoint(299, 199)}) {
    EXPECT_EQ(shown.pixelColor(at), Background()) << at.x() << "," << at.y();
  }
  EXPECT_EQ(filler_->SetCurrentPage(0), 0);
  EXPECT_EQ(filler_->NextPage(), 0);
}

TEST_F(FormFillerTest, AReloadShowsTheNewFirstPage) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  // Leaves the first page, so that the 0 expected after the reload cannot be just the old page
  // number.
  filler_->SetCurrentPage(1);
  filler_->calls.clear();
  ASSERT_TRUE(Load("shifted"));
  EXPECT_EQ(filler_->GetCurrentPage(), 0u);
  EXPECT_EQ(filler_->calls, (std::vector<std::string>{"OnSetPage", "RequestForText 401 0"}));
  // The new page's canvas offsets, -40 and 80, place it.
  POINT origin{0, 0};
  filler_->PageToClient(&origin, 1);
  // Adding the scroll position gives the place on the canvas, whatever the window is scrolled to.
  // 87 is the margin of 127 less 40, and 207 is 127 plus 80.
  EXPECT_EQ(origin.x + filler_->GetScrollPos(0), 32);  // 87 / (254 / 96)
  EXPECT_EQ(origin.y + filler_->GetScrollPos(1), 78);  // 207 / (254 / 96)
  EXPECT_EQ(Style() & kOwnBars, kOwnBars);
}

// After the pages go under a live window, nothing the window does may reach them.
TEST_F(FormFillerTest, PagesThatGoLeaveTheWindowWithNone) {
  const struct {
    const char* how;
    void (*takeAway)(CFormFiller&);
  } kWays[] = {
      {"failed load", [](CFormFiller& form) { EXPECT_EQ(form.LoadFormFromBuffer("junk", 4, false), 0); }},
      {"free", [](CFormFiller& form) { form.Free(); }},
  };
  for (const auto& way : kWays) {
    // Each way starts with a new form and window, so the second does not inherit the empty state
    // left by the first.
    filler_ = std::make_unique<RecordingFiller>();
    ASSERT_TRUE(Load("two_pages"));
    Show(400, 300);
    way.takeAway(*filler_);
    EXPECT_EQ(filler_->GetNumPages(), 0u) << way.how;
    EXPECT_EQ(Style() & kOwnBars, 0u) << way.how;
    // Sent directly, these arrive even though the window has no bars left to scroll with. Each is
    // handled before SendMessageA returns, so a use of the lost pages would happen here, ahead of
    // the checks.
    SendMessageA(Window(), WM_SIZE, SIZE_RESTORED, 0);
    SendMessageA(Window(), WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageA(Window(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
    SendMessageA(Window(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Widget()->grab().toImage().pixelColor(200, 150), Background()) << way.how;
    EXPECT_EQ(filler_->SetCurrentPage(0), 0) << way.how;
  }
  // The presenter outlives both forms, so this counts over the whole loop: one box for the two
  // ways together.
  EXPECT_EQ(presenter_.MessageBoxes().size(), 1u);
}

TEST_F(FormFillerTest, ClosingTheViewDestroysTheWindowAndFreesTheForm) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  // The handle is kept because GetFormWnd gives null once the view is closed.
  const HWND window = Window();
  filler_->CloseView();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(filler_->GetFormWnd(), nullptr);
  EXPECT_EQ(filler_->GetNumPages(), 0u);
}

TEST_F(FormFillerTest, AFormThatGoesTakesItsWindowWithIt) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  const HWND window = Window();
  // The handle has to be taken before this, as Window() goes through filler_, which is null
  // afterwards.
  filler_.reset();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormFillerTest, WindowsShareTheClassAndSitInTheirParent) {
  // Registered here unless an earlier test of this process made the class already; the
  // windows are the forms' either way.
  WNDCLASSA elsewhere{};
  elsewhere.lpfnWndProc = DefWindowProcA;
  elsewhere.lpszClassName = "FormFillerView";
  RegisterClassA(&elsewhere);

  ASSERT_TRUE(Load("two_pages"));
  Show(300, 200);
  // A local, so it is destroyed at the end of the test body, before TearDown destroys the parent
  // form and its window.
  RecordingFiller second;
  ASSERT_TRUE(second.DisplayForm(Window(), nullptr));
  const HWND child = second.GetFormWnd();
  EXPECT_NE(child, Window());
  EXPECT_EQ(GetParent(child), Window());
  // The bar bits are masked out, so the comparison covers the remaining style bits exactly,
  // whether or not the child has bars.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE)) & ~kOwnBars,
            WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP);
  EXPECT_EQ(WidgetFromHandle(child)->parentWidget(), Widget());
  // With no rectangle given, the child takes up the parent's whole client area.
  EXPECT_EQ(WidgetFromHandle(child)->size(), QSize(Client().right, Client().bottom));
}

}  // namespace
