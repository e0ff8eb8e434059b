/*
 * Stores each word the command-line parser hands over in a map under its upper-cased key. The
 * lookups upper-case the asked key in the same way, and a null key is looked up as the empty one.
 */
#include "util/command_line_info_ex.h"

#include "util/char_class.h"
#include "util/in_place_text.h"

namespace {

std::string UpperCased(std::string text) {
  for (char& c : text) c = Gantry::internal::UpperCase(c);
  return text;
}

}  // namespace

void CCommandLineInfoEx::ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast) {
  const std::string word = param != nullptr ? param : "";
  const std::size_t underscore = word.find('_');
  // Without an underscore the position is npos and substr takes the whole word. Only the first
  // underscore splits: "path_a_b" is stored as PATH with the value "a_b".
  const std::string key = UpperCased(word.substr(0, underscore));
  values_[key] = underscore == std::string::npos ? "" : word.substr(underscore + 1);
}

BOOL CCommandLineInfoEx::DoesKeyExist(LPCSTR key) const {
  return values_.contains(UpperCased(key != nullptr ? key : ""));
}

std::string CCommandLineInfoEx::GetKeyValue(LPCSTR key) const {
  const auto found = values_.find(UpperCased(key != nullptr ? key : ""));
  return found != values_.end() ? found->second : std::string();
}

BOOL CCommandLineInfoEx::GetKeyValue(LPCSTR key, char* buffer, std::size_t size) const {
  const auto found = values_.find(UpperCased(key != nullptr ? key : ""));
  if (found == values_.end()) return FALSE;
  strnzcpy(buffer, found->second.c_str(), size);
  return TRUE;
}
