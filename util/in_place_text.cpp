/*
 * Trims, strips, capitalises and copies character arrays within the caller's own memory. The edits
 * never lengthen a text, so its own array is enough; strnzcpy is the one that takes a size.
 */
#include "util/in_place_text.h"

#include "util/argument_check.h"
#include "util/char_class.h"

#include <algorithm>
#include <cstring>

using Gantry::internal::IsWhiteSpace;
using Gantry::internal::RequireText;

char* strltrim(char* text) {
  RequireText(text, "strltrim");
  std::size_t skip = 0;
  while (IsWhiteSpace(text[skip])) ++skip;
  // The two ranges overlap, which memmove allows; the extra byte moves the terminator too.
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
  return text;
}

char* strrtrim(char* text) {
  RequireText(text, "strrtrim");
  std::size_t end = std::strlen(text);
  while (end > 0 && IsWhiteSpace(text[end - 1])) text[--end] = '\0';
  return text;
}

char* strbtrim(char* text) { return strrtrim(strltrim(text)); }

char* strStripChar(char* text, char c) {
  RequireText(text, "strStripChar");
  char* end = std::remove(text, text + std::strlen(text), c);
  *end = '\0';
  return text;
}

const char* strStripChar(std::string& text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text.c_str();
}

char* strUCaseWords(char* text) {
  RequireText(text, "strUCaseWords");
  bool wordStart = true;
  for (char* p = text; *p != '\0'; ++p) {
    if (wordStart) *p = Gantry::internal::UpperCase(*p);
    // Only word starts change: "new yORK" becomes "New YORK".
    wordStart = IsWhiteSpace(*p);
  }
  return text;
}

char* strnzcpy(char* destination, const char* source, std::size_t size) {
  // Tested first, since size - 1 would wrap round to a huge count.
  if (size == 0) return destination;
  RequireText(destination, "strnzcpy");
  RequireText(source, "strnzcpy");
  std::strncpy(destination, source, size - 1);
  // strncpy leaves no terminator when the source fills all size - 1 bytes.
  destination[size - 1] = '\0';
  return destination;
}
