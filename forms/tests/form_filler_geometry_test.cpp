// Page units and client pixels, and the zoom. At 96 pixels per inch a pixel is 254 / 96
// page units at zoom 100, 1016 / 96 at zoom 25 and 63 / 96 at zoom 400; the first page of
// the test form sits 50 across and 30 down on its canvas, inside a margin of 127.

#include "forms/tests/form_filler_fixture.h"

namespace {

TEST_F(FormFillerTest, ZoomIsKeptWithinItsLimits) {
  struct Case {
    unsigned from;
    const char* call;
    unsigned argument;
    unsigned zoom;
  };
  const Case kCases[] = {
      {100, "SetZoom", 10, 25},  {100, "SetZoom", 1000, 400}, {100, "SetZoom", 399, 399},
      {30, "ZoomOut", 50, 25},   {100, "ZoomOut", 30, 70},    {390, "ZoomIn", 20, 400},
  };
  for (const Case& c : kCases) {
    filler_->SetZoom(c.from);
    if (std::string(c.call) == "SetZoom") filler_->SetZoom(c.argument);
    if (std::string(c.call) == "ZoomOut") filler_->ZoomOut(c.argument);
    if (std::string(c.call) == "ZoomIn") filler_->ZoomIn(c.argument);
    EXPECT_EQ(filler_->GetZoom(), c.zoom) << c.call << "(" << c.argument << ") at " << c.from;
  }
}

TEST_F(FormFillerTest, PagePointsBecomeClientPixelsAndBack) {
  ASSERT_TRUE(Load("two_pages"));
  Show(200, 150);
  struct Case {
    unsigned zoom;
    POINT scroll;
    POINT page;
    POINT client;
  };
  // Truncation toward zero: -123 / (254 / 96) is -46.5, which gives -46.
  const Case kToClient[] = {
      {100, {10, 20}, {0, 0}, {56, 39}},
      {100, {10, 20}, {-300, -200}, {-56, -36}},
      {25, {3, 4}, {1000, 500}, {108, 58}},
      {400, {100, 200}, {100, 100}, {322, 191}},
  };
  const Case kToPage[] = {
      {100, {10, 20}, {-3, -1}, {56, 39}},
      {400, {100, 200}, {-112, -26}, {0, 0}},
      {25, {3, 4}, {-251, -62}, {-10, 5}},
  };
  auto place = [&](const Case& c) {
    filler_->SetZoom(c.zoom);
    filler_->SetScrollPos(0, c.scroll.x, TRUE);
    filler_->SetScrollPos(1, c.scroll.y, TRUE);
    ASSERT_EQ(filler_->GetScrollPos(0), c.scroll.x) << "zoom " << c.zoom;
    ASSERT_EQ(filler_->GetScrollPos(1), c.scroll.y) << "zoom " << c.zoom;
  };
  for (const Case& c : kToClient) {
    place(c);
    POINT point = c.page;
    filler_->PageToClient(&point, 1);
    EXPECT_EQ(point.x, c.client.x) << "zoom " << c.zoom << " page " << c.page.x << "," << c.page.y;
    EXPECT_EQ(point.y, c.client.y) << "zoom " << c.zoom << " page " << c.page.x << "," << c.page.y;
  }
  for (const Case& c : kToPage) {
    place(c);
    RECT rect{c.client.x, c.client.y, c.client.x, c.client.y};
    filler_->ClientToPage(rect);
    EXPECT_EQ(rect.left, c.page.x) << "zoom " << c.zoom;
    EXPECT_EQ(rect.bottom, c.page.y) << "zoom " << c.zoom;
  }
}

// Both bars served by controls, so that the client area is the whole 800 x 600 window:
// 2116 by 1587 page units at zoom 100. The canvas runs from (-177, -157) to (2177, 3067).
class ZoomToTest : public FormFillerTest {
 protected:
  void SetUp() override {
    FormFillerTest::SetUp();
    ASSERT_TRUE(Load("two_pages"));
    Show(800, 600);
    filler_->SetScrollBar(0, MakeControl());
    filler_->SetScrollBar(1, MakeControl());
    ProcessPendingEvents();
    ASSERT_EQ(Client().right, 800);
    ASSERT_EQ(Client().bottom, 600);
  }
};

TEST_F(ZoomToTest, ARectangleFillsTheWindow) {
  struct Case {
    RECT rect;
    unsigned zoom;
  };
  const Case kCases[] = {
      {{0, 0, 1058, 1058}, 150},       // 211600 / 1058 across, 158700 / 1058 down
      {{-500, 2000, 0, 4000}, 148},    // cut to the canvas: 177 by 1067
      {{3000, 0, 4000, 100}, 60},      // off the canvas: the zoom stays
      {{-177, 2500, 2500, 2500}, 60},  // no height: the zoom stays
  };
  for (const Case& c : kCases) {
    filler_->SetZoom(60);
    filler_->ZoomInTo(&c.rect, 0);
    EXPECT_EQ(filler_->GetZoom(), c.zoom) << c.rect.left << "," << c.rect.top;
  }
}

TEST_F(ZoomToTest, FittingThePage) {
  filler_->SetZoom(60);
  filler_->ZoomToFitPage(0, 0);  // the canvas, 2354 by 3224
  EXPECT_EQ(filler_->GetZoom(), 49u);
  filler_->ZoomToFitPage(1);  // the canvas's width
  EXPECT_EQ(filler_->GetZoom(), 89u);
  filler_->ZoomToFitPage(1, 1);  // the page's width, 2100
  EXPECT_EQ(filler_->GetZoom(), 100u);
  filler_->FitFormToWindow(1);
  EXPECT_EQ(filler_->GetZoom(), 49u);
  filler_->FitFormToWindow(0, 0);
  EXPECT_EQ(filler_->GetZoom(), 89u);
}

}  // namespace
