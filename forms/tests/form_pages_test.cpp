/*
 * Checks what a form held in memory does to its pages and shapes: copying, inserting, merging and
 * removing them, editing their texts and packing the text pool. Each test builds data-only forms
 * in code, where a new form already has one page, and reads the shapes back after the calls.
 * Shapes hold offsets into the pool of their own page, so a copied shape needs its text added to
 * the pool of the page it lands on. GetShapeText, GetShapeRect and GetCurrentObject work on the
 * last page.
 */
#include "forms/tests/test_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the notifications a fill-in window would act on.
class WatchedForm : public TestForm {
 public:
  using TestForm::TestForm;

  unsigned GetCurrentPage() const override { return currentPage; }
  int SetCurrentPage(unsigned page) override {
    pagesSet.push_back(page);
    currentPage = page;
    return 1;
  }
  void OnNewPage(unsigned page, unsigned count) override { newPages.emplace_back(page, count); }

  unsigned currentPage = 0;
  std::vector<unsigned> pagesSet;
  std::vector<std::pair<unsigned, unsigned>> newPages;
};

// Lists boxes in the order of their shapes and leaves other shapes out. Two fields hold the
// instance, and they must agree.
std::vector<int> Instances(TestForm& form, unsigned page) {
  std::vector<int> instances;
  for (const CShape& shape : form.Page(page).shapes) {
    if (shape.type == CFormInvisible::ShapeBox) {
      EXPECT_EQ(shape.instance, shape.wideInstance);
      instances.push_back(shape.wideInstance);
    }
  }
  return instances;
}

TEST(FormPages, DuplicatePageContinuesTheInstancesOfRepeatedBoxes) {
  WatchedForm form(CFormInvisible::DataOnly);
  form.AddBox(0, 7, 1);
  form.AddBox(0, 7, 2);
  form.AddBox(0, 8, 0);  // a single box keeps instance 0
  form.AddText(10, 10, 50, 20, "Income", -1);
  form.SetBoxIRID(7, 1, "row");

  // Page 0 is copied to position 1. Box 7 has instances 1 and 2 there, so its copies go on with 3
  // and 4.
  EXPECT_EQ(form.DuplicatePage(1, 0), 1);
  EXPECT_EQ(form.GetNumPages(), 2u);
  EXPECT_EQ(Instances(form, 1), (std::vector<int>{3, 4, 0}));
  EXPECT_EQ(form.newPages, (std::vector<std::pair<unsigned, unsigned>>{{1, 1}}));
  // The copy carries its own texts.
  EXPECT_STREQ(form.GetShapeText(3), "\x04Income");
  EXPECT_STREQ(form.GetBoxIRID(7, 3), "row");

  // Inserted before its source, a copy keeps the instances it has.
  EXPECT_EQ(form.DuplicatePage(0, 1), 1);
  EXPECT_EQ(Instances(form, 0), (std::vector<int>{3, 4, 0}));
}

TEST(FormPages, InsertFormCopiesPagesAndMapsTheirColours) {
  TestForm other(CFormInvisible::DataOnly);
  other.AddPages(2);
  EXPECT_EQ(other.AddPaletteEntry(0x0000FF), 2u);
  other.SetForeColour(2);
  other.SetBackColour(255);  // no colour
  for (unsigned page = 0; page < 3; ++page) {
    other.Page(page).name[0] = static_cast<char>('A' + page);
    other.CreateText(page, 0, 0, 10, 10, "t", -1, false);
  }

  struct Case {
    bool mapColours;
    unsigned fore;
  };
  // Both forms use palette index 2 for different colours. Mapping adds the inserted form's colour
  // as entry 3 and points the shapes at it; without mapping they keep index 2, which means the
  // other colour here.
  for (const Case c : {Case{true, 3}, Case{false, 2}}) {
    TestForm form(CFormInvisible::DataOnly);
    form.AddPaletteEntry(0x00FF00);
    // Takes pages 1 to the last, which ~0u stands for, and puts them before the form's own page:
    // B, C and then the blank one.
    EXPECT_EQ(form.InsertForm(0, other, 1, ~0u, c.mapColours), 1);
    ASSERT_EQ(form.GetNumPages(), 3u);
    EXPECT_STREQ(form.GetPageName(0), "B");
    EXPECT_STREQ(form.GetPageName(1), "C");
    const CShape& shape = form.Page(0).shapes[0];
    EXPECT_EQ(shape.foreColour, c.fore);
    EXPECT_EQ(shape.backColour, 255);
    EXPECT_STREQ(form.Page(1).pool.GetText(form.Page(1).shapes[0].textOffset), "\x04t");
    EXPECT_EQ(form.GetDocInfo()->palette.GetSize(), c.mapColours ? 4u : 3u);
  }
}

TEST(FormPages, MergePageAndCopyShapesAddTheTextsToTheTargetPool) {
  TestForm other(CFormInvisible::DataOnly);
  other.AddText(0, 0, 10, 10, "label", -1);
  other.AddBox(0, 50, 0);
  other.SetBoxScript(50, 0, "check()");

  TestForm form(CFormInvisible::DataOnly);
  form.AddText(0, 0, 10, 10, "own", -1);
  EXPECT_EQ(form.MergePage(0, other, 0), 1);
  ASSERT_EQ(form.GetCurrentObject(), 3u);
  EXPECT_STREQ(form.GetShapeText(0), "\x04own");
  EXPECT_STREQ(form.GetShapeText(1), "\x04label");
  EXPECT_STREQ(form.GetBoxScript(50, 0), "check()");
  EXPECT_EQ(form.GetBoxIRID(50, 0), nullptr);  // an empty IR ID stays none

  // Copies of a page's own shapes, put in front of them.
  EXPECT_EQ(form.CopyShapes(0, 0, 0, 1, ~0u), 1);
  // Shapes 1 and 2 were copied to the front, so the order is now label, box, own, label, box.
  ASSERT_EQ(form.GetCurrentObject(), 5u);
  EXPECT_STREQ(form.GetShapeText(0), "\x04label");
  EXPECT_STREQ(form.GetShapeText(2), "\x04own");
  EXPECT_NE(form.Page(0).shapes[0].textOffset, form.Page(0).shapes[3].textOffset);

  form.DeleteShapes(0, 0, 2);
  EXPECT_EQ(form.GetCurrentObject(), 3u);
  EXPECT_STREQ(form.GetShapeText(0), "\x04own");
}

TEST(FormPages, RemovePageMovesTheCurrentPage) {
  struct Case {
    unsigned current, removed;
    std::vector<unsigned> pagesSet;
  };
  const Case kCases[] = {
      {2, 2, {1}},  // the last page goes: its predecessor becomes current
      {2, 1, {1}},  // a page before the current one goes
      {1, 1, {1}},  // the current page goes: the one after it takes its place
      {0, 1, {}},   // a page after the current one goes
  };
  // The form has three pages. When the current page 1 goes, SetCurrentPage(1) is still called: the
  // number is the same but another page now has it.
  for (const Case& c : kCases) {
    WatchedForm form(CFormInvisible::DataOnly);
    form.AddPages(2);
    form.currentPage = c.current;
    EXPECT_EQ(form.RemovePage(c.removed), 1);
    EXPECT_EQ(form.GetNumPages(), 2u);
    EXPECT_EQ(form.pagesSet, c.pagesSet) << c.current << " " << c.removed;
  }
}

TEST(FormPages, RemoveTrailingBlankPagesStopsAtAPageWithShapes) {
  WatchedForm form(CFormInvisible::DataOnly);
  form.AddPages(4);
  form.AddBox(0, 1, 0);
  form.AddBox(2, 1, 0);
  // Pages 3 and 4 go. Page 1 is blank too but stays, because page 2 behind it has a box; the
  // second call finds nothing to remove and still returns 1.
  EXPECT_EQ(form.RemoveTrailingBlankPages(), 1);
  EXPECT_EQ(form.GetNumPages(), 3u);
  EXPECT_EQ(form.RemoveTrailingBlankPages(), 1);
  EXPECT_EQ(form.GetNumPages(), 3u);
}

TEST(FormPages, OffsetShapesWrapsAtSixteenBits) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddPages(2);
  for (unsigned page = 0; page < 3; ++page) form.AddBox(page, 1, static_cast<int>(page));
  form.Page(1).shapes[0].left = 32000;
  form.OffsetShapes(1000, -100, 1, ~0u);
  const CShape& moved = form.Page(1).shapes[0];
  // 32,000 + 1,000 is 33,000, past the 32,767 a 16-bit coordinate holds, and less 65,536 it gives
  // -32,536. Each edge wraps alone: the right one, 100, becomes 1,100 as usual.
  EXPECT_EQ(moved.left, -32536);
  EXPECT_EQ(moved.right, 1100);
  EXPECT_EQ(moved.top, -100);
  EXPECT_EQ(moved.bottom, -50);
  EXPECT_EQ(form.Page(2).shapes[0].left, 1000);
  EXPECT_EQ(form.Page(0).shapes[0].left, 0);  // before the first page asked
}

TEST(FormPages, CreateTextStoresTheStyleAndOffsetsByTheInnerRectangle) {
  TestForm form(CFormInvisible::DataOnly);
  form.GetDocInfo()->inner = RECT{100, 200, 2000, 2800};
  form.SetFont(3, 10, 1);
  form.SetForeColour(1);
  // The 300 and 40 are a width and a height: the right edge is 100 + 10 + 300 = 410. The length 4
  // cuts the text to its first word.
  EXPECT_EQ(form.AddText(10, 20, 300, 40, "Name of business", 4), 1);
  const CShape& text = form.Page(0).shapes[0];
  EXPECT_EQ(text.type, CFormInvisible::ShapeText);
  EXPECT_EQ(text.left, 110);
  EXPECT_EQ(text.top, 220);
  EXPECT_EQ(text.right, 410);
  EXPECT_EQ(text.bottom, 260);
  EXPECT_EQ(text.FontHeight(), 370);
  EXPECT_EQ(text.FontIndex(), 3);
  EXPECT_EQ(text.foreColour, 1);
  EXPECT_STREQ(form.GetShapeText(0), "\x01Name");

  // Plain style is stored as its code: a zero byte would end the text at once.
  form.SetFont(0, 12, 0);
  form.AddText(0, 0, 10, 10, "x", -1);
  EXPECT_STREQ(form.GetShapeText(1), "\x04x");
}

TEST(FormPages, SetTextReplacesTheTextUnderItsCorner) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddText(0, 0, 100, 100, "ab", -1);
  const std::uint16_t firstOffset = form.Page(0).shapes[0].textOffset;

  EXPECT_EQ(form.SetText(0, 50, 50, 10, 10, "cd", -1), 1);  // same length: in place
  EXPECT_EQ(form.Page(0).shapes[0].textOffset, firstOffset);
  // The literal is split because \x takes every hexadecimal digit after it, and c and d are such
  // digits.
  EXPECT_STREQ(form.GetShapeText(0), "\x04" "cd");

  EXPECT_EQ(form.SetText(0, 50, 50, 10, 10, "a longer text", -1), 1);  // through the pool
  EXPECT_NE(form.Page(0).shapes[0].textOffset, firstOffset);
  EXPECT_STREQ(form.GetShapeText(0), "\x04" "a longer text");
  EXPECT_EQ(form.GetCurrentObject(), 1u);

  // The right edge is not part of the shape, which covers 0 to 99 across.
  EXPECT_EQ(form.SetText(0, 100, 0, 10, 10, "new", -1), 1);  // outside: a new shape
  EXPECT_EQ(form.GetCurrentObject(), 2u);
}

TEST(FormPages, ShapeCallsOnTheLastPageCheckTheirIndex) {
  TestForm form(CFormInvisible::DataOnly);
  form.NewPage();
  form.SetBackColour(0);
  // Page -1 means the last page. Unlike the width AddText takes, the 3 here is the right edge.
  EXPECT_EQ(form.AddRect(-1, 1, 2, 3, 4), 1);
  RECT rect{};
  ASSERT_EQ(form.GetShapeRect(0, rect), 1);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(form.GetShapeType(0), CFormInvisible::ShapeRect);
  EXPECT_EQ(form.Page(1).shapes[0].backColour, 0);
  EXPECT_EQ(form.SetShapeText(0, "caption"), 1);
  EXPECT_STREQ(form.GetShapeText(0), "caption");

  EXPECT_EQ(form.GetShapeRect(1, rect), 0);
  EXPECT_EQ(form.SetShapeRect(1, rect), 0);
  EXPECT_EQ(form.GetShapeText(1), nullptr);
  EXPECT_EQ(form.SetShapeText(1, "x"), 0);
  EXPECT_EQ(form.AddRect(5, 0, 0, 1, 1), 0);

  form.ClearCurrentPage();
  EXPECT_EQ(form.GetCurrentObject(), 0u);
}

TEST(FormPages, CompactAllTextRebuildsThePoolWithoutFreeBlocks) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddBox(0, 60, 0);
  form.AddText(0, 0, 10, 10, "caption", -1);
  form.SetBoxScript(60, 0, "an old script to be freed");
  // The shorter script replaces the long one, so the pool has a gap for the compaction to close.
  form.SetBoxScript(60, 0, "s");
  form.SetBoxIRID(60, 0, "id");
  form.SetPageScript(0, "p");
  CPage& page = form.Page(0);
  page.pool.Replace(page.shapes[0].textOffset, "42");  // a filled-in value

  form.CompactAllText();
  // Box script, IR ID and value, then the text shape, then the page script.
  const std::uint8_t kExpected[] = {
      4, 0, 's', 0,
      5, 0, 'i', 'd', 0,
      5, 0, '4', '2', 0,
      11, 0, 4, 'c', 'a', 'p', 't', 'i', 'o', 'n', 0,
      4, 0, 'p', 0,
  };
  ASSERT_EQ(page.pool.GetLength(), sizeof kExpected);
  // Each entry opens with its own length in two bytes, low byte first, counting those two and the
  // closing zero: "caption" takes 2 + 1 for the style + 7 + 1 = 11.
  EXPECT_EQ(std::memcmp(page.pool.GetData(), kExpected, sizeof kExpected), 0);
  EXPECT_STREQ(form.GetBoxScript(60, 0), "s");
  EXPECT_STREQ(form.GetBoxIRID(60, 0), "id");
  // Compaction moves the texts, so the shape's offset must have been changed to match.
  EXPECT_STREQ(page.pool.GetText(page.shapes[0].textOffset), "42");
  EXPECT_STREQ(form.GetShapeText(1), "\x04" "caption");
  EXPECT_STREQ(form.GetPageScript(0), "p");
}

}  // namespace
