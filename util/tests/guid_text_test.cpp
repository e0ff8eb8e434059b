/*
 * Checks the conversion between a GUID and its braced text in both directions, and that new GUIDs
 * differ and survive the round trip.
 */
#include "util/guid_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(GuidText, PrintsAndReadsTheBracedForm) {
  constexpr GUID kGuid = GuidLiteral("{E3A5CE38-C783-4B04-8B4A-FB2A6E8717E7}");
  std::string text;
  GUIDToString(kGuid, text);
  EXPECT_EQ(text, "{E3A5CE38-C783-4B04-8B4A-FB2A6E8717E7}");

  struct Case {
    const char* text;
    GUID expected;
  };
  // Reading ignores case and whatever follows the closing brace, but text that is too short gives
  // GUID_NULL. In the last row the Z ends the first field after seven digits, so it reads as
  // 0E3A5CE3 while the other fields are unaffected.
  const Case kCases[] = {
      {"{e3a5ce38-c783-4b04-8b4a-fb2a6e8717e7}", kGuid},
      {"{E3A5CE38-C783-4B04-8B4A-FB2A6E8717E7} and more", kGuid},
      {"{E3A5CE38-C783-4B04-8B4A-FB2A6E8717E}", GUID_NULL},  // 37 characters
      {"", GUID_NULL},
      {"{E3A5CE3Z-C783-4B04-8B4A-FB2A6E8717E7}", GuidLiteral("{0E3A5CE3-C783-4B04-8B4A-FB2A6E8717E7}")},
  };
  for (const Case& c : kCases) {
    GUID guid = kGuid;
    // Starts from a value that no row expects, so a call that writes nothing fails.
    guid.Data1 ^= 1;
    StringToGUID(c.text, guid);
    EXPECT_TRUE(guid == c.expected) << c.text;
  }
}

TEST(GuidText, CreatesNewGuidsAsText) {
  const std::string first = CreateGUIDAsString();
  const std::string second = CreateGUIDAsString();
  EXPECT_NE(first, second);
  GUID guid;
  StringToGUID(first.c_str(), guid);
  EXPECT_FALSE(guid == GUID_NULL);
  std::string printed;
  GUIDToString(guid, printed);
  EXPECT_EQ(printed, first);
}
