/*
 * Small files that would unfold into large models are built byte by byte and loaded, to check that
 * a load beyond its memory budget fails with one message and leaves no pages. The budget's
 * arithmetic is then tested by itself, at the exact unit where it runs out. Last, font metrics
 * that throw stand for an allocation failing in mid-load, which must end in the same message and
 * an empty form.
 */
#include "forms/font_metrics.h"
#include "forms/template_memory_budget.h"
#include "forms/tests/template_encoder.h"
#include "forms/tests/template_test_support.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

using namespace template_encoder;

constexpr unsigned kRectangle = 2;
constexpr unsigned kPicture = 7;

// `pageCount` pages, each of `shapeCount` shapes of the type, in records of
// `recordSize` bytes; a picture's length says it takes the default logo.
Bytes ShapePages(unsigned pageCount, unsigned shapeCount, unsigned recordSize,
                 unsigned type = kRectangle) {
  // One page is encoded once and repeated, since all pages are alike.
  Encoder page;
  page.Append(Encode(PageHeader{.shapeCount = shapeCount}, 8));
  // The type byte is part of the record, so recordSize must be at least 1; 0 would wrap to a huge
  // count of zeros.
  for (unsigned shape = 0; shape < shapeCount; ++shape) page.U8(type).Zeros(recordSize - 1);
  if (type == kPicture) {
    // The picture lengths follow after all the page's records, not each after its own.
    for (unsigned shape = 0; shape < shapeCount; ++shape) page.U32(0);
  }
  Encoder pages;
  for (unsigned index = 0; index < pageCount; ++index) pages.Append(page.bytes());
  return Template(Header{.recordSize = recordSize, .pageHeaderSize = 8, .pageCount = pageCount},
                  Concat({pages.bytes(), Script("")}));
}

TEST_F(TemplateTest, AFileAskingForMoreMemoryThanItsSizeAllowsFailsWithTheMessage) {
  // A logo of 64 KiB, which each picture without bits of its own copies.
  TempFolder folder;
  const Bytes placeable = Encoder().U32(0x9AC6CDD7).Zeros(18).bytes();
  // The 22 bytes of `placeable` and the 24 of the metafile make the 46 taken off, so the logo is
  // exactly 65,536 bytes.
  const Bytes logo = Concat({placeable, EmptyMetaFile(), Bytes((64 << 10) - 46, 0)});
  const std::string logoPath = folder.Write("logo.wmf", std::string(logo.begin(), logo.end()));
  struct Case {
    const char* name;
    Bytes bytes;
    bool loads;
  };
  // The file earns 16 bytes of model for each of its own. Five pages of 65,535 shapes need 327,675
  // x 72 = 23,592,600 bytes: five-byte records earn over 26 million, one-byte records only some
  // 5.2 million besides the allowance. The 300 logos come to 19,660,800 bytes from a page of
  // 1,508.
  const Case kCases[] = {
      {"a page of 65,535 one-byte shapes, within the allowance", ShapePages(1, 65535, 1), true},
      {"5 pages of 65,535 one-byte shapes, 72 bytes of model for each",
       ShapePages(5, 65535, 1), false},
      {"5 pages of 65,535 five-byte shapes", ShapePages(5, 65535, 5), true},
      {"1,000 pages of one shape, each reserving room for 256", ShapePages(1000, 1, 1), false},
      {"300 pictures, each copying the logo", ShapePages(1, 300, 1, kPicture), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OpenForm form;
    form.Doc().defaultLogoPath = logoPath.c_str();
    // The presenter gathers messages over all the cases, so each failure is counted from here.
    const std::size_t messagesBefore = presenter_.MessageBoxes().size();
    EXPECT_EQ(LoadBytes(form, c.bytes), c.loads ? 1 : 0);
    EXPECT_EQ(form.FormLoaded() != 0, c.loads);
    if (c.loads) continue;
    // ASSERT, because back() below needs at least one message.
    ASSERT_EQ(presenter_.MessageBoxes().size(), messagesBefore + 1);
    EXPECT_EQ(MessageTexts().back(), kLoadingError);
    EXPECT_EQ(form.GetNumPages(), 0u);
  }
}

TEST(TemplateMemoryBudget, GrantsTheAllowanceAndAMultipleOfTheFileUpToTheLargestModel) {
  struct Case {
    std::size_t fileSize;
    std::uint64_t granted;
  };
  // At 256 MiB the multiple alone would be 4 GiB, so the cap decides.
  const Case kCases[] = {
      {0, TemplateMemoryBudget::kAllowance},
      {1 << 20, TemplateMemoryBudget::kAllowance + (std::uint64_t{16} << 20)},
      {std::size_t{256} << 20, TemplateMemoryBudget::kLargestModel},
  };
  for (const Case& c : kCases) {
    TemplateMemoryBudget budget(c.fileSize);
    // Taking all but one, then the last one, then one more pins the limit exactly; a grant off by
    // one either way fails.
    EXPECT_TRUE(budget.Take(c.granted - 1)) << c.fileSize;
    EXPECT_TRUE(budget.Take(1)) << c.fileSize;
    EXPECT_FALSE(budget.Take(1)) << c.fileSize;
  }
}

// Font metrics that run out of memory, as any allocation of a load may.
class OutOfMemory : public FontMetrics {
 public:
  // Thrown at the first face looked up, when the load has already begun to fill the form.
  bool FaceFound(const LOGFONTA&) override { throw std::bad_alloc(); }
  FontMeasures Measure(const LOGFONTA&, FontStyle, int) override { return {}; }
};

TEST_F(TemplateTest, MemoryRunningOutDuringALoadFailsWithTheMessageAndFreesTheForm) {
  OpenForm form;  // its own font is looked up as it is made
  OutOfMemory metrics;
  FontMetrics* previous = SetFontMetrics(&metrics);
  // One font is enough to reach the throwing lookup, and no pages are needed. The result is kept
  // so that the earlier metrics are back before any check runs.
  const int result = LoadBytes(
      form, Template(Header{.paletteCount = 1, .fontCount = 1},
                     Concat({Encode(Font{18, "Arial", 0}), Bytes(4, 0), Script("")})));
  SetFontMetrics(previous);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kLoadingError});
  EXPECT_EQ(form.GetNumPages(), 0u);
  // The font being read when memory ran out must not stay behind in the list.
  EXPECT_EQ(form.Doc().fonts.GetSize(), 0u);
  EXPECT_FALSE(form.FormLoaded());
  EXPECT_EQ(form.formLoadedCalls, 0);
}

}  // namespace
