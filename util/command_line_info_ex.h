#pragma once
// CCommandLineInfoEx: every word of the command line, switch or not, as KEY_value.
// The key is the part before the first "_", upper-cased; the value the rest, empty
// when there is no "_". A later word with the same key replaces the value. The
// standard command-line meanings (the file to open, /Register...) are not read.

#include "platform/docview/command_line_info.h"

#include <cstddef>
#include <map>
#include <string>

class CCommandLineInfoEx : public CCommandLineInfo {
 public:
  void ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast) override;

  // Keys are looked up upper-cased.
  BOOL DoesKeyExist(LPCSTR key) const;
  // Empty for a key not given.
  std::string GetKeyValue(LPCSTR key) const;
  // Copies at most size - 1 characters and a zero, and gives non-zero, when the key
  // was given; otherwise gives 0 and leaves the buffer as it was. A size of 0 writes
  // nothing.
  BOOL GetKeyValue(LPCSTR key, char* buffer, std::size_t size) const;

 private:
  std::map<std::string, std::string> values_;
};
