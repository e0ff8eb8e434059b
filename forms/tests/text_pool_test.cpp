#include "forms/text_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int BlockAt(const CTextPool& pool, std::size_t start) {
  std::int16_t size;
  std::memcpy(&size, pool.GetData() + start, sizeof size);
  return size;
}

TEST(TextPool, FirstTextGrowsThePoolByTheGrowthStep) {
  CTextPool pool;
  EXPECT_EQ(pool.AddText("AB"), 2);
  ASSERT_EQ(pool.GetLength(), 20480u);
  const std::uint8_t expected[] = {5, 0, 'A', 'B', 0};
  EXPECT_EQ(std::memcmp(pool.GetData(), expected, sizeof expected), 0);
  EXPECT_EQ(BlockAt(pool, 5), -20475);  // the rest stays one free block
  EXPECT_EQ(pool.GetSearchStart(), 7u);

  // The next text is carved from that free block.
  EXPECT_EQ(pool.AddText("C"), 7);
  EXPECT_EQ(BlockAt(pool, 5), 4);
  EXPECT_EQ(BlockAt(pool, 9), -20471);
  EXPECT_STREQ(pool.GetText(2), "AB");
  EXPECT_STREQ(pool.GetText(7), "C");
  EXPECT_EQ(pool.GetSearchStart(), 11u);
}

TEST(TextPool, LongTextGrowsThePoolByItsNeedPlusTwo) {
  struct Case {
    std::size_t characters;
    std::size_t length;
  };
  const Case kCases[] = {
      {20475, 20480},  // need 20,478: the growth step still covers it
      {20476, 20481},  // need 20,479: need + 2 is larger
  };
  for (const Case& c : kCases) {
    CTextPool pool;
    EXPECT_EQ(pool.AddText(std::string(c.characters, 'x')), 2) << c.characters;
    EXPECT_EQ(pool.GetLength(), c.length) << c.characters;
    EXPECT_EQ(BlockAt(pool, 0), static_cast<int>(c.characters + 3)) << c.characters;
    EXPECT_EQ(BlockAt(pool, c.characters + 3), -2) << c.characters;
  }
}

// A pool whose first block, of 9 bytes, is free below the search start, followed by
// a used 4-byte block and the free rest.
CTextPool PoolWithFreeNineByteBlock() {
  CTextPool pool;
  pool.AddText("123456");  // 9 bytes at 0
  pool.AddText("b");       // 4 bytes at 9
  EXPECT_EQ(pool.GetSearchStart(), 15u);
  EXPECT_FALSE(pool.IsFreedBelow());
  pool.FreeText(2);
  EXPECT_TRUE(pool.IsFreedBelow());
  EXPECT_EQ(pool.GetSearchStart(), 2u);
  EXPECT_EQ(BlockAt(pool, 0), -9);
  return pool;
}

TEST(TextPool, FreeBlockIsTakenWhenExactOrMoreThanFourBytesLarger) {
  struct Case {
    const char* text;
    std::uint16_t offset;
    std::size_t searchStart;
    int firstBlock;
  };
  const Case kCases[] = {
      {"123456", 2, 11, 9},  // exact fit; the search start moves past it
      {"x", 2, 6, 4},        // 5 bytes larger: the rest stays free
      {"xx", 15, 2, -9},     // 4 bytes larger: passed over for the free rest
      {"xxxxx", 15, 2, -9},  // 1 byte larger: passed over
  };
  for (const Case& c : kCases) {
    CTextPool pool = PoolWithFreeNineByteBlock();
    EXPECT_EQ(pool.AddText(c.text), c.offset) << c.text;
    EXPECT_EQ(pool.GetSearchStart(), c.searchStart) << c.text;
    EXPECT_EQ(BlockAt(pool, 0), c.firstBlock) << c.text;
    EXPECT_STREQ(pool.GetText(c.offset), c.text);
  }
  CTextPool pool = PoolWithFreeNineByteBlock();
  pool.AddText("x");
  EXPECT_EQ(BlockAt(pool, 4), -5);
}

TEST(TextPool, FreeingAboveTheSearchStartLeavesItWhereItIs) {
  CTextPool pool = PoolWithFreeNineByteBlock();
  pool.FreeText(11);  // "b", above the search start: merges with the free rest
  EXPECT_EQ(pool.GetSearchStart(), 2u);
  EXPECT_EQ(BlockAt(pool, 9), -(20480 - 9));
  EXPECT_EQ(BlockAt(pool, 0), -9);  // only the next block is merged
}

TEST(TextPool, NeighboursFreedSecondFirstMergeIntoOneBlock) {
  CTextPool pool;
  pool.AddText("AA");  // 5 bytes at 0
  pool.AddText("BB");  // 5 bytes at 5
  pool.FreeText(7);
  EXPECT_EQ(BlockAt(pool, 5), -20475);
  pool.FreeText(2);
  EXPECT_EQ(BlockAt(pool, 0), -20480);
  EXPECT_EQ(pool.GetLength(), 20480u);
}

TEST(TextPool, MergeThatWouldPassTheLargestFreeBlockIsNotMade) {
  CTextPool pool;
  const std::string sixteenThousand(16000, 'x');
  EXPECT_EQ(pool.AddText(sixteenThousand), 2);             // 16,003 bytes at 0
  EXPECT_EQ(pool.AddText(std::string(4474, 'y')), 16005);  // fills the rest exactly
  EXPECT_EQ(pool.AddText(sixteenThousand), 20482);         // a second growth step
  pool.FreeText(20482);
  pool.FreeText(16005);
  EXPECT_EQ(BlockAt(pool, 16003), -24957);
  pool.FreeText(2);  // 16,003 + 24,957 would not fit a 16-bit size
  EXPECT_EQ(BlockAt(pool, 0), -16003);
  EXPECT_EQ(BlockAt(pool, 16003), -24957);
}

TEST(TextPool, PoolNeverPassesSixteenBitOffsets) {
  struct Case {
    std::size_t characters;
    std::uint16_t offset;
    std::size_t length;
  };
  // After one text of 32,764 characters the pool is 32,769 bytes: 32,766 remain.
  const Case kCases[] = {
      {32764, 0, 32769},      // needs 32,767: no room, nothing changes
      {32763, 32771, 65535},  // needs 32,766: fills the pool to the last byte
      {32762, 32771, 65534},  // needs 32,765: a one-byte rest cannot be a block
  };
  for (const Case& c : kCases) {
    CTextPool pool;
    ASSERT_EQ(pool.AddText(std::string(32764, 'a')), 2);
    EXPECT_EQ(pool.GetLength(), 32769u);
    EXPECT_EQ(pool.AddText(std::string(c.characters, 'b')), c.offset) << c.characters;
    EXPECT_EQ(pool.GetLength(), c.length) << c.characters;
  }
  CTextPool empty;
  EXPECT_EQ(empty.AddText(std::string(32765, 'c')), 0);  // a block of 32,768 would read as free
  EXPECT_EQ(empty.GetLength(), 0u);
}

TEST(TextPool, DamagedBytesFromAFileAreReadSafely) {
  const std::uint8_t kBytes[] = {
      6, 0, 'a', 'b', 'c', 0,  // a good block at 0
      0, 0, 'x', 'y',          // a zero size, then text without a terminator
  };
  CTextPool pool;
  pool.SetData(kBytes, sizeof kBytes);
  EXPECT_STREQ(pool.GetText(2), "abc");
  EXPECT_STREQ(pool.GetText(8), "");      // no terminator before the end
  EXPECT_STREQ(pool.GetText(500), "");    // past the end
  pool.FreeText(8);                        // names no used block
  pool.FreeText(900);
  EXPECT_EQ(std::memcmp(pool.GetData(), kBytes, sizeof kBytes), 0);
  EXPECT_EQ(pool.AddText("ab"), 12);  // never searched: the pool grows at its end
  pool.FreeText(2);                     // below the search start, which moves to it
  EXPECT_EQ(pool.GetSearchStart(), 2u);
  EXPECT_EQ(BlockAt(pool, 0), -6);      // the zero-size block is not merged
  // The walk from 0 stops at the zero size instead of looping, and the pool grows.
  EXPECT_EQ(pool.AddText("abcdefgh"), 10 + 20480 + 2);
  EXPECT_EQ(BlockAt(pool, 6), 0);
}

}  // namespace
