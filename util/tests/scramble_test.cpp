#include "util/scramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

TEST(Scramble, DecryptUndoesEncryptForEveryByte) {
  std::vector<unsigned char> bytes(512);
  // Since 7 is odd, each run of 256 steps gives every byte value once; step 37 gives 259, stored
  // as 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  const std::vector<unsigned char> original = bytes;
  Encrypt(bytes.data(), static_cast<unsigned>(bytes.size()));
  EXPECT_NE(bytes, original);
  std::vector<unsigned char> sorted(bytes.begin(), bytes.begin() + 256);
  std::sort(sorted.begin(), sorted.end());
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 7);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(sorted, all);  // a permutation: no two bytes scramble alike
  Decrypt(bytes.data(), static_cast<unsigned>(bytes.size()));
  EXPECT_EQ(bytes, original);
  // A null pointer with length zero must be accepted.
  Encrypt(nullptr, 0);
}

TEST(Scramble, ManglePasswordUpperCasesAndMapsLetters) {
  std::string lower;
  std::string upper;
  EXPECT_EQ(ManglePassword("abc1-z", lower), 1);
  ManglePassword("ABC1-Z", upper);
  EXPECT_EQ(lower, upper);
  EXPECT_EQ(lower.size(), 6u);
  // The digit and the hyphen at positions 3 and 4 pass through unchanged.
  EXPECT_EQ(lower.substr(3, 2), "1-");
  EXPECT_NE(lower, "ABC1-Z");

  std::string digits;
  ManglePassword("123", digits);
  EXPECT_EQ(digits, "123");

  std::string fallback;
  ManglePassword("", fallback);
  ASSERT_EQ(fallback.size(), 4u);
  EXPECT_TRUE(std::all_of(fallback.begin(), fallback.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}
