/*
 * The loaders read the complete file into memory through ReadWholeFile and then trim or split
 * those bytes. The writers have the complete text ready before they hand it to ReplaceFileContents
 * in one call. No state is kept between calls.
 */
#include "util/text_file.h"

#include "util/argument_check.h"
#include "util/file_contents.h"
#include "util/string_array.h"

#include <cstring>

using Gantry::internal::ReadWholeFile;
using Gantry::internal::ReplaceFileContents;

BOOL LoadAnsiTextFileIntoString(const char* path, std::string& text, std::size_t maxBytes) {
  text.clear();
  text = ReadWholeFile(path, maxBytes);
  // The bytes "ab\0cd" leave a text of length 2, since strlen stops at the zero byte.
  text.resize(std::strlen(text.c_str()));
  return TRUE;
}

std::string LoadAnsiTextFileIntoString(const char* path, std::size_t maxBytes) {
  std::string text;
  LoadAnsiTextFileIntoString(path, text, maxBytes);
  return text;
}

BOOL LoadAnsiTextFileIntoStringArray(const char* path, std::vector<std::string>& lines) {
  const std::string bytes = ReadWholeFile(path);
  if (bytes.empty()) return TRUE;
  lines.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A lone '\n' is ordinary text: "a\nb\r\nc" gives the two elements "a\nb" and "c".
    if (bytes[i] != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    // Only a line feed belongs to the break; any other byte starts the next line.
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Here start may equal bytes.size(), which substr accepts and answers with an empty string.
  lines.push_back(bytes.substr(start));
  return TRUE;
}

BOOL WriteStringToAnsiTextFile(const char* path, const char* text) {
  Gantry::internal::RequireText(text, "WriteStringToAnsiTextFile");
  ReplaceFileContents(path, text);
  return TRUE;
}

BOOL WriteStringArrayToAnsiTextFile(const char* path, const std::vector<std::string>& lines) {
  ReplaceFileContents(path, JoinStringArray(lines, "\r\n"));
  return TRUE;
}
