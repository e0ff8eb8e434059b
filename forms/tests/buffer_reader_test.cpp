#include "forms/buffer_reader.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BufferReaderTest, ReadsWhatIsLeftAndSeeksOnlyWithinTheBytes) {
  // An exactly sized buffer, so that the sanitizer sees any read past it.
  const auto bytes = std::make_unique<std::uint8_t[]>(6);
  for (std::uint8_t i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(0x10 + i);
  BufferReader reader(bytes.get(), 6);

  std::uint16_t word = 0;
  ASSERT_TRUE(reader.ReadU16(word));
  EXPECT_EQ(word, 0x1110);
  EXPECT_EQ(reader.Seek(1, BufferReader::Origin::Cursor), 3);
  std::uint32_t doubleWord = 7;
  EXPECT_FALSE(reader.ReadU32(doubleWord)) << "three bytes left";
  EXPECT_EQ(doubleWord, 7u);
  std::uint8_t out[8] = {};
  EXPECT_EQ(reader.Read(out, 8), 3u);
  EXPECT_EQ(out[2], 0x15);
  EXPECT_EQ(reader.Read(out, 1), 0u) << "at the end";

  struct Case {
    std::int64_t offset;
    BufferReader::Origin origin;
    std::int64_t result;
  };
  // In turn, each from where the one before left the cursor, the end at first: the
  // last byte is the furthest a seek reaches.
  const Case kCases[] = {
      {0, BufferReader::Origin::Cursor, -1}, {0, BufferReader::Origin::Start, 0},
      {5, BufferReader::Origin::Start, 5},   {6, BufferReader::Origin::Start, -1},
      {-1, BufferReader::Origin::Start, -1}, {-2, BufferReader::Origin::Cursor, 3},
      {3, BufferReader::Origin::Cursor, -1}, {2, BufferReader::Origin::Cursor, 5},
      {7, BufferReader::Origin::Start, -1},
  };
  for (const Case& c : kCases) {
    const std::size_t leftBefore = reader.Left();
    const std::int64_t result = reader.Seek(c.offset, c.origin);
    EXPECT_EQ(result, c.result) << c.offset;
    if (result < 0) {
      EXPECT_EQ(reader.Left(), leftBefore) << "stays";
    } else {
      EXPECT_EQ(reader.Left(), 6u - static_cast<std::size_t>(result));
    }
  }
}

}  // namespace
