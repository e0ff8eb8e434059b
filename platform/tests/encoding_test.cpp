/*
 * Checks the conversions between Windows-1252 bytes, UTF-16 and UTF-8, and the two searches that
 * give the byte offset of the first malformed sequence or of the first character the code page
 * lacks.
 */
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

// The loop covers zero and the bytes Windows-1252 leaves undefined, so any byte string can make
// the round trip unchanged.
TEST(Encoding, EveryByteSurvivesUtf16AndUtf8) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(AnsiFromUtf16(Utf16FromAnsi(all)), all);
  EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(all)), all);
}

TEST(Encoding, MapsWindows1252Characters) {
  struct Case {
    std::string ansi;
    std::u16string utf16;
    std::string utf8;
  };
  // The literals are split because a hex escape takes every hex digit that follows: "\x80100"
  // would be read as one number.
  const Case kCases[] = {
      {"\x80" "100", u"\u20AC100", "\xE2\x82\xAC" "100"},
      {"\xA3" "5", u"\u00A35", "\xC2\xA3" "5"},
      {"\x93quoted\x94", u"\u201Cquoted\u201D", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Utf16FromAnsi(c.ansi), c.utf16) << c.ansi;
    EXPECT_EQ(Utf8FromAnsi(c.ansi), c.utf8) << c.ansi;
    EXPECT_EQ(AnsiFromUtf16(c.utf16), c.ansi) << c.ansi;
    EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi) << c.ansi;
  }
}

// Each bad piece gives one question mark, not one per byte: the cut-short E2 82 at the end becomes
// a single "?".
TEST(Encoding, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(AnsiFromUtf16(u"a\u0416b\U0001F600c"), "a?b?c");
  EXPECT_EQ(AnsiFromUtf8("a\xD0\x96" "b\xFF" "c\xE2\x82"), "a?b?c?");
}

TEST(Encoding, FindsTheFirstMalformedUtf8Byte) {
  struct Case {
    std::string text;
    std::size_t offset;
  };
  const Case kCases[] = {
      {"plain \xC2\xA3 and \xE2\x82\xAC", std::string::npos},
      {"ab\xA3" "c", 2},                    // a Windows-1252 pound sign
      {"a\xC0\xAF", 1},                     // overlong
      {"a\xED\xA0\x80", 1},                 // surrogate
      {"a\xF4\x90\x80\x80", 1},             // above U+10FFFF
      {"a\xE2\x82", 1},                     // cut short
  };
  for (const Case& c : kCases) EXPECT_EQ(FindMalformedUtf8(c.text), c.offset) << c.text;
}

TEST(Encoding, FindsTheFirstCharacterWindows1252Lacks) {
  struct Case {
    std::string text;
    std::size_t offset;
    char32_t codePoint;
  };
  // Offsets count bytes, and only the first find is reported: "Ann " takes four bytes, so the
  // omega CE A9, U+03A9, is at 4 and the alpha after it goes unmentioned.
  const Case kCases[] = {
      {"\xC2\xA3 \xE2\x82\xAC \xE2\x80\xB0 \xC3\xBF", std::string::npos, 0},
      {"\xC2\x81", std::string::npos, 0},  // undefined in Windows-1252, kept as its byte
      {"Ann \xCE\xA9 \xCE\xB1", 4, 0x3A9},
      {"\xC2\x85", 0, 0x85},  // a C1 control that has no byte
      {"ab\xF0\x9F\x98\x80", 2, 0x1F600},
  };
  for (const Case& c : kCases) {
    const std::optional<NonAnsiCharacter> found = FindNonAnsiCharacter(c.text);
    EXPECT_EQ(found ? found->offset : std::string::npos, c.offset) << c.text;
    if (found) {
      EXPECT_EQ(found->codePoint, c.codePoint) << c.text;
    }
  }
}
