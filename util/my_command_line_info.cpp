/*
 * Gathers switches into a map keyed by lower-cased name; both lookups lower-case their argument in
 * the same way before searching it.
 */
#include "util/my_command_line_info.h"

#include "util/char_class.h"

namespace {

std::string LowerCased(std::string text) {
  for (char& c : text) c = Gantry::internal::LowerCase(c);
  return text;
}

}  // namespace

void CMyCommandLineInfo::ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast) {
  if (!isFlag) return;
  // The parameter is read, never written: it may lie in read-only memory.
  const std::string word = param != nullptr ? param : "";
  // Only the first "=" splits: "Out=a=b" stores "a=b" under "out". Without one, npos makes substr
  // take the whole word.
  const std::size_t equals = word.find('=');
  const std::string name = LowerCased(word.substr(0, equals));
  // A repeated switch replaces the earlier value.
  switches_[name] = equals == std::string::npos ? "" : word.substr(equals + 1);
}

BOOL CMyCommandLineInfo::IsSwitchSet(LPCSTR name) const {
  return switches_.contains(LowerCased(name != nullptr ? name : ""));
}

BOOL CMyCommandLineInfo::GetSwitchText(LPCSTR name, std::string& value) const {
  const auto found = switches_.find(LowerCased(name != nullptr ? name : ""));
  if (found == switches_.end()) return FALSE;
  value = found->second;
  return TRUE;
}
