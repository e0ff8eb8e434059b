/*
 * These tests build forms in memory and check what they report about their pages, boxes, texts and
 * flags. They add pages and boxes by hand, then ask for a box by id and instance or walk the boxes
 * with a cursor. Read-only and right-justify are bits of one flag byte that also carries the
 * validation type: their setters change one bit, while the validation setter replaces the byte.
 * The mark that keeps a box out of the fill-in walk is passed apart from that byte.
 */
#include "forms/tests/test_form.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::uint8_t kRightJustify = CShapeRecord::kRightJustify;
constexpr std::uint8_t kReadOnly = CShapeRecord::kReadOnly;
constexpr std::uint8_t kNotFillIn = CShapeRecord::kNotFillInBox;

TEST(FormModel, NewDataOnlyFormHoldsOnePageNoFontsAndBlackAndWhite) {
  TestForm form(CFormInvisible::DataOnly);
  const CDocInfo& doc = *form.GetDocInfo();
  EXPECT_EQ(form.GetNumPages(), 1u);
  EXPECT_EQ(doc.fonts.GetSize(), 0u);
  ASSERT_EQ(doc.palette.GetSize(), 2u);
  EXPECT_EQ(doc.palette[0], 0x000000u);
  EXPECT_EQ(doc.palette[1], 0xFFFFFFu);
  EXPECT_FALSE(form.FormLoaded());
  EXPECT_EQ(form.GetFormScript(), nullptr);
  EXPECT_STREQ(form.GetFormTitle(), "Untitled Form");

  DocProperties properties;
  // The 0xAB fill proves that the zeros in the short name were written by the call and not there
  // by chance.
  std::memset(&properties, 0xAB, sizeof properties);
  form.GetDocumentProperties(properties);
  EXPECT_EQ(properties.version, 1u);
  const char kZeros[sizeof properties.shortName] = {};
  EXPECT_EQ(std::memcmp(properties.shortName, kZeros, sizeof kZeros), 0);

  SIZE size = form.GetPageSize();
  EXPECT_EQ(size.cx, 2100);
  EXPECT_EQ(size.cy, 2970);
}

TEST(FormModel, FullModeStartsWithTimesNewRoman) {
  TestForm form;
  const CDocInfo& doc = *form.GetDocInfo();
  ASSERT_EQ(doc.fonts.GetSize(), 1u);
  EXPECT_STREQ(doc.fonts[0].logFont.lfFaceName, "Times New Roman");
  EXPECT_EQ(doc.fonts[0].logFont.lfPitchAndFamily, 18);
}

TEST(FormModel, FreeLeavesNothing) {
  TestForm form;
  form.AddBox(0, 1, 0);
  form.Free();
  EXPECT_EQ(form.GetNumPages(), 0u);
  EXPECT_EQ(form.GetDocInfo()->fonts.GetSize(), 0u);
  EXPECT_EQ(form.GetDocInfo()->palette.GetSize(), 0u);
  // After Free there is no page to walk, so the enumeration must stop at its first step.
  CFormInvisible::CBoxDetails details{};
  unsigned long cursor = 0;
  EXPECT_EQ(form.EnumBoxDetails(cursor, details), 0);
  EXPECT_EQ(form.GetCurrentObject(), 0u);
}

// The cursor holds the page number plus one in its high word and the shape's index in its low
// word. So 0x10002 is page 0, shape 2, and 0x30000 is page 2, shape 0. A cursor of 0 starts the
// walk, and the end resets it to 0. Skipped shapes still count in the index, which is why 0x10001
// does not appear.
TEST(FormModel, EnumBoxDetailsWalksFillInBoxesAcrossPages) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddPages(2);
  form.AddBox(0, 10, 0);
  form.AddBox(0, 11, 0, 0, kNotFillIn);  // skipped
  // The byte splits into validation type 6 and read-only 1 in the details.
  form.AddBox(0, 12, 3, kReadOnly | 6);
  form.Page(1).shapes.Add(CShape{});      // not a box
  form.AddBox(2, 13, 0);

  struct Seen {
    unsigned long cursor;
    unsigned boxId, page, instance, validation, readOnly;
  };
  const Seen kExpected[] = {
      {0x10000, 10, 0, 0, 0, 0},
      {0x10002, 12, 0, 3, 6, 1},
      {0x30000, 13, 2, 0, 0, 0},
  };
  unsigned long cursor = 0;
  CFormInvisible::CBoxDetails details{};
  for (const Seen& seen : kExpected) {
    ASSERT_EQ(form.EnumBoxDetails(cursor, details), 1) << seen.boxId;
    EXPECT_EQ(cursor, seen.cursor);
    EXPECT_EQ(details.boxId, seen.boxId);
    EXPECT_EQ(details.page, seen.page);
    EXPECT_EQ(details.instance, seen.instance);
    EXPECT_EQ(details.validationType, seen.validation);
    EXPECT_EQ(details.readOnly, seen.readOnly);
  }
  EXPECT_EQ(form.EnumBoxDetails(cursor, details), 0);
  EXPECT_EQ(cursor, 0u);
}

TEST(FormModel, EnumBoxDetailsEndsAtOnceWithoutFillInBoxes) {
  struct Case {
    const char* name;
    bool addNotFillInBox;
  };
  const Case kCases[] = {{"no box", false}, {"only a flag-2 box", true}};
  for (const Case& c : kCases) {
    TestForm form(CFormInvisible::DataOnly);
    if (c.addNotFillInBox) form.AddBox(0, 5, 0, 0, kNotFillIn);
    unsigned long cursor = 0;
    CFormInvisible::CBoxDetails details{};
    EXPECT_EQ(form.EnumBoxDetails(cursor, details), 0) << c.name;
    EXPECT_EQ(cursor, 0u) << c.name;
    // 0x50000 stands for page 4, while the form has page 0 alone.
    cursor = 0x50000;  // a page past the last
    EXPECT_EQ(form.EnumBoxDetails(cursor, details), 0) << c.name;
    EXPECT_EQ(cursor, 0u) << c.name;
  }
}

TEST(FormModel, DataOnlyDetailsLeaveCapacityAndRectangleAlone) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddBox(0, 10, 0);
  CFormInvisible::CBoxDetails details{};
  // Negative marks, so that a write to either field shows.
  details.capacity = SIZE{-7, -7};
  details.rect = RECT{-1, -2, -3, -4};
  ASSERT_EQ(form.GetBoxDetails(10, 0, details), 1);
  EXPECT_EQ(details.capacity.cx, -7);
  EXPECT_EQ(details.rect.bottom, -4);
  EXPECT_STREQ(details.script, "");
  EXPECT_EQ(details.irId, nullptr);
}

// The box on page 1 is added first, yet the page order decides; on page 0 the shape with type 2
// comes before the one with type 3.
TEST(FormModel, DuplicateBoxesAnswerWithTheLowerPageThenTheEarlierShape) {
  TestForm form(CFormInvisible::DataOnly);
  form.NewPage();
  form.AddBox(1, 20, 1, 6);
  form.AddBox(0, 99, 0);
  form.AddBox(0, 20, 1, 0, kNotFillIn);  // not a fill-in box: never answers
  form.AddBox(0, 20, 1, 2);
  form.AddBox(0, 20, 1, 3);
  CFormInvisible::CBoxDetails details{};
  ASSERT_EQ(form.GetBoxDetails(20, 1, details), 1);
  EXPECT_EQ(details.page, 0u);
  EXPECT_EQ(details.validationType, 2u);
  EXPECT_EQ(form.GetBoxValidationType(20, 1), 2u);

  // A failed lookup must leave the caller's details as they were.
  CFormInvisible::CBoxDetails untouched{};
  untouched.boxId = 1234;
  EXPECT_EQ(form.GetBoxDetails(20, 2, untouched), 0);
  EXPECT_EQ(untouched.boxId, 1234u);
}

TEST(FormModel, BoxFlagsAreSetAndClearedOneAtATime) {
  TestForm form(CFormInvisible::DataOnly);
  form.AddBox(0, 30, 0, kRightJustify | kReadOnly | 5);
  // Right-justify comes back as the bit itself, 64, but read-only as 1.
  EXPECT_EQ(form.GetBoxRightJustify(30, 0), 64u);
  EXPECT_EQ(form.GetBoxReadOnly(30, 0), 1u);

  form.SetBoxReadOnly(30, 0, 0);
  EXPECT_EQ(form.GetBoxReadOnly(30, 0), 0u);
  EXPECT_EQ(form.GetBoxValidationType(30, 0), 5u);
  EXPECT_EQ(form.GetBoxRightJustify(30, 0), 64u);

  form.SetBoxRightJustify(30, 0, 0);
  form.SetBoxReadOnly(30, 0, 1);
  EXPECT_EQ(form.GetBoxRightJustify(30, 0), 0u);
  EXPECT_EQ(form.GetBoxReadOnly(30, 0), 1u);

  // Writing 3 also clears the read-only bit set just above.
  form.SetBoxValidationType(30, 0, 3);  // the whole flag byte
  EXPECT_EQ(form.GetBoxValidationType(30, 0), 3u);
  EXPECT_EQ(form.GetBoxReadOnly(30, 0), 0u);

  form.SetBoxScheduleID(30, 0, 77);
  EXPECT_EQ(form.GetBoxScheduleID(30, 0), 77u);
}

TEST(FormModel, BoxTextsGoThroughThePagePool) {
  TestForm form(CFormInvisible::DataOnly);
  form.NewPage();
  const unsigned shape = form.AddBox(1, 40, 2);
  form.SetBoxScript(40, 2, "if x then y");
  form.SetBoxIRID(40, 2, "SA100/1.1");
  EXPECT_STREQ(form.GetBoxScript(40, 2), "if x then y");
  EXPECT_STREQ(form.GetBoxIRID(40, 2), "SA100/1.1");
  // Offset 0 means no script, so a stored text must lie elsewhere in the pool.
  EXPECT_NE(form.Page(1).shapes[shape].scriptOffset, 0);

  // Setting a text from the pool itself is safe.
  form.SetBoxIRID(40, 2, form.GetBoxIRID(40, 2));
  EXPECT_STREQ(form.GetBoxIRID(40, 2), "SA100/1.1");

  form.SetBoxScript(40, 2, "");
  form.SetBoxIRID(40, 2, nullptr);
  // Both texts are now absent, but the script reads as an empty string and the IRID as null.
  EXPECT_EQ(form.Page(1).shapes[shape].scriptOffset, 0);
  EXPECT_STREQ(form.GetBoxScript(40, 2), "");
  EXPECT_EQ(form.GetBoxIRID(40, 2), nullptr);

  // No such box: nothing happens and the answers are empty.
  form.SetBoxScript(41, 0, "x");
  // A missing box gives null for the script, where a box without one gives an empty string.
  EXPECT_EQ(form.GetBoxScript(41, 0), nullptr);
  EXPECT_EQ(form.GetBoxIRID(41, 0), nullptr);
  EXPECT_EQ(form.GetBoxRightJustify(41, 0), 0u);
}

TEST(FormModel, PageScriptsAndReadOnly) {
  TestForm form(CFormInvisible::DataOnly);
  EXPECT_STREQ(form.GetPageScript(0), "");
  form.SetPageScript(0, "page();");
  EXPECT_STREQ(form.GetPageScript(0), "page();");
  form.SetPageScript(0, "");
  EXPECT_EQ(form.Page(0).pageScript, 0);

  form.SetFormScript("main();");
  EXPECT_STREQ(form.GetFormScript(), "main();");

  // The 5 shows that a value other than 1 also sets the flag.
  form.SetReadOnly(5);
  EXPECT_TRUE(form.IsReadOnly());
  form.SetReadOnly(0);
  EXPECT_FALSE(form.IsReadOnly());
}

}  // namespace
