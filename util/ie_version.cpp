#include "util/ie_version.h"

#include "platform/registry/registry.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The leading number of the text, as the C library reads one: blanks and a sign
// first, digits until the first other character; 0 when there are none. Out of range
// values stop at the limit instead of overflowing.
int LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

// A value of the open key as text, read into 100 bytes as the installers wrote it;
// nothing when it is missing or longer.
std::optional<std::string> ReadValue(HKEY key, const char* name) {
  char buffer[101] = {};
  DWORD size = 100;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(buffer);
}

// "major.minor.build.sub"; the build counts only when a fourth field follows it.
Gantry::IEVERSION FromVersion(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t dot = text.find('.', start);
    fields.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const int major = LeadingNumber(fields[0]);
  const int minor = fields.size() > 1 ? LeadingNumber(fields[1]) : 0;
  const int build = fields.size() > 3 ? LeadingNumber(fields[2]) : 0;
  if (major < 4 || (major == 4 && minor < 71)) return 0;
  if (major > 4 || minor > 72) return 12;
  if (minor == 72 && build > 2105) return 11;
  if (build >= 1712) return 10;
  if (build >= 1008) return 9;
  if (build >= 544) return 8;
  return 0;
}

Gantry::IEVERSION FromBuild(int build) {
  if (build <= 519) return 0;
  if (build <= 1154) return 2;
  if (build <= 1157) return 4;
  if (build <= 1214) return 5;
  if (build <= 1299) return 6;
  return 7;
}

Gantry::IEVERSION FromIVer(int iVer) {
  switch (iVer) {
    case 100: return 1;
    case 102: return 2;
    case 101: return 3;
    default: return 0;
  }
}

}  // namespace

Gantry::IEVERSION GetInstalledIEVersion() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return 0;
  }
  Gantry::IEVERSION result = 0;
  if (const auto version = ReadValue(key, "Version")) {
    result = FromVersion(*version);
  } else if (const auto build = ReadValue(key, "Build")) {
    result = FromBuild(LeadingNumber(*build));
  } else if (const auto iVer = ReadValue(key, "IVer")) {
    result = FromIVer(LeadingNumber(*iVer));
  }
  RegCloseKey(key);
  return result;
}
