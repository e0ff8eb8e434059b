// The form engine's file exception and the text of a COM error.

#include "forms/ff_file_exception.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// With size 10 the text is cut to the nine characters of "XML Error" and a terminator; with size 1
// only the terminator fits. Code 0 adds no prefix.
TEST(CFFFileExceptionTest, GetErrorTextCutsToTheBuffer) {
  struct Case {
    int code;
    int size;
    const char* text;
  };
  const Case kCases[] = {
      {2, 10, "XML Error"},
      {2, 100, "XML Error:- Bad Version Number 4"},
      {0, 100, "Bad Version Number 4"},
      {0, 1, ""},
  };
  for (const Case& c : kCases) {
    char buffer[100];
    // The fill, like the 7 below, is there to be overwritten, so a missing terminator or an unset
    // help context shows.
    std::memset(buffer, 'x', sizeof buffer);
    unsigned helpContext = 7;
    try {
      ThrowFFFileException(c.code, "Bad Version Number 4");
    } catch (const CFFFileException& e) {
      EXPECT_EQ(e.GetErrorText(buffer, c.size, &helpContext), 1);
    }
    EXPECT_STREQ(buffer, c.text) << c.code << " " << c.size;
    EXPECT_EQ(helpContext, 0u);
  }
}

TEST(ComErrorTextTest, NamesTheStepTheDescriptionAndTheSource) {
  struct Case {
    const char* prefix;
    ComErrorDetails error;
    const char* text;
  };
  // An empty prefix drops its colon and line break, an empty source drops the last line, and an
  // empty description gives way to the code in hex.
  const Case kCases[] = {
      {"Failed to read XML element", {E_FAIL, "Bad name", "msxml"},
       "Failed to read XML element:\nBad name(80004005)\n Source: msxml"},
      {"", {E_FAIL, "Bad name", ""}, "Bad name(80004005)"},
      {"Step", {static_cast<HRESULT>(0x80041234), "", ""}, "Step:\nUnknown error 0x80041234"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ComErrorText(c.prefix, c.error), c.text);
}

}  // namespace
