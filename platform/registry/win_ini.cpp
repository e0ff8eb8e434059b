/*
 * Answers the profile calls from the registry. Both public functions fetch the entry through
 * ReadEntry, which opens and closes the section's key on each call, and they differ in how they
 * turn the text, or its absence, into a result.
 */
#include "platform/registry/win_ini.h"

#include "platform/registry/registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr char kWinIniKey[] = "WIN.INI\\";

std::optional<std::string> ReadEntry(LPCSTR section, LPCSTR entry) {
  if (section == nullptr || entry == nullptr) return std::nullopt;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kWinIniKey) + section).c_str(), 0, KEY_READ,
                    &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::string text;
  const LONG status = ReadRegistryText(key, entry, text);
  // Closed before the status is looked at, so a failed read does not leak the key.
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return text;
}

}  // namespace

DWORD GetProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR defaultValue, LPSTR returned,
                        DWORD size) {
  if (returned == nullptr || size == 0) return 0;
  const std::string text =
      ReadEntry(section, entry).value_or(defaultValue != nullptr ? defaultValue : "");
  // One byte is kept for the NUL: with size 4, "hello" is copied as "hel" and the result is 3.
  const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(returned, text.data(), copied);
  returned[copied] = '\0';
  return static_cast<DWORD>(copied);
}

UINT GetProfileIntA(LPCSTR section, LPCSTR entry, int defaultValue) {
  const std::optional<std::string> text = ReadEntry(section, entry);
  if (!text) return static_cast<UINT>(defaultValue);
  const char* p = text->c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // Wraps as the unsigned result does, so an overlong number cannot overflow.
  UINT value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) value = value * 10 + (*p - '0');
  // "-5" gives 4294967291, which a caller storing it in an int sees as -5.
  return negative ? 0u - value : value;
}
