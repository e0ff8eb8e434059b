/*
 * Searching tries a case-blind comparison at one position of the text after another, and changed
 * texts go into new arrays sized before copying starts. strReplaceString counts its matches
 * through stristr, then repeats the same left-to-right walk to write the result. strDupChr
 * compares characters exactly, unlike the other two.
 */
#include "util/text_search.h"

#include "util/argument_check.h"
#include "util/char_class.h"

#include <cstring>
#include <new>
#include <stdexcept>

using Gantry::internal::CompareNoCase;
using Gantry::internal::RequireText;

const char* stristr(const char* text, const char* sought) {
  RequireText(text, "stristr");
  RequireText(sought, "stristr");
  const std::size_t soughtLength = std::strlen(sought);
  // The comparison stops at the first difference, so it never runs past the
  // text's terminator.
  for (const char* p = text; *p != '\0'; ++p) {
    if (CompareNoCase(p, sought, soughtLength) == 0) return p;
  }
  return nullptr;
}

std::unique_ptr<char[]> strReplaceString(const char* text, const char* sought,
                                         const char* replacement) {
  RequireText(sought, "strReplaceString");
  RequireText(replacement, "strReplaceString");
  const std::size_t soughtLength = std::strlen(sought);
  // A match of zero length would never move p forward in the loops below.
  if (soughtLength == 0) throw std::invalid_argument("strReplaceString: empty sought text");
  std::size_t count = 0;
  // The search resumes behind the whole match, so "aa" is found once in "aaa". The copying loop
  // must step the same way, or the size computed from count would not fit.
  for (const char* p = stristr(text, sought); p != nullptr; p = stristr(p + soughtLength, sought)) {
    ++count;
  }
  if (count == 0) return nullptr;
  const std::size_t replacementLength = std::strlen(replacement);
  const std::size_t textLength = std::strlen(text);
  // Replacing "b" by "xyz" in "abcb" takes 4 - 2 * 1 + 2 * 3 + 1 = 9 chars, terminator included.
  auto result = std::make_unique<char[]>(textLength - count * soughtLength +
                                         count * replacementLength + 1);
  char* out = result.get();
  for (const char* p = text; *p != '\0';) {
    if (CompareNoCase(p, sought, soughtLength) == 0) {
      std::memcpy(out, replacement, replacementLength);
      out += replacementLength;
      p += soughtLength;
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
  return result;
}

int strDupChr(const char* text, std::unique_ptr<char[]>& doubled, char c) {
  RequireText(text, "strDupChr");
  // This frees the array held so far, so text must not point into it.
  doubled.reset();
  // The zero test is needed because strchr also finds the terminator.
  if (c == '\0' || std::strchr(text, c) == nullptr) return 1;
  // Sized for a text made up of c alone; "aba" with 'a' becomes "aabaa" and uses 6 of the 7 chars.
  doubled.reset(new (std::nothrow) char[2 * std::strlen(text) + 1]);
  if (!doubled) return 0;
  char* out = doubled.get();
  for (const char* p = text; *p != '\0'; ++p) {
    *out++ = *p;
    if (*p == c) *out++ = c;
  }
  *out = '\0';
  return 1;
}
