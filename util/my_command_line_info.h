#pragma once
// CMyCommandLineInfo: the switches of the command line as name=value. The name is
// lower-cased, the value keeps its case and is empty without "="; words that are not
// switches are ignored, and so are the standard command-line meanings.

#include "platform/docview/command_line_info.h"

#include <map>
#include <string>

class CMyCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast) override;

  // Names are looked up lower-cased.
  BOOL IsSwitchSet(LPCSTR name) const;
  // Non-zero, with the value, when the switch was given; `value` is untouched otherwise.
  BOOL GetSwitchText(LPCSTR name, std::string& value) const;

 private:
  std::map<std::string, std::string> switches_;
};
