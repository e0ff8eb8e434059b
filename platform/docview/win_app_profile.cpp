// The application's profile in the registry.

#include "platform/docview/win_app.h"

#include "platform/registry/registry.h"

#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr char kRecentFileSection[] = "Recent File List";

// Closes a key on every way out of a function. unique_ptr skips the call when it holds null, so a
// failed open needs no special care.
struct KeyCloser {
  void operator()(HKEY__* key) const { RegCloseKey(key); }
};
using KeyHolder = std::unique_ptr<HKEY__, KeyCloser>;

// Reads and deletions use OpenExisting, so that looking something up leaves no empty keys behind;
// writes use Create.
enum class KeyAccess { OpenExisting, Create };

KeyHolder OpenKey(const std::string& path, KeyAccess access) {
  HKEY key = nullptr;
  LONG result =
      access == KeyAccess::Create
          ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr)
          : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  return KeyHolder(result == ERROR_SUCCESS ? key : nullptr);
}

// "Software\<key>\<profile>", or nothing while the application has no registry key.
std::optional<std::string> ProfilePath(const CWinApp& app) {
  if (app.m_pszRegistryKey == nullptr) return std::nullopt;
  return std::string("Software\\") + app.m_pszRegistryKey + "\\" +
         (app.m_pszProfileName ? app.m_pszProfileName : "");
}

// Registry key "Tools", profile "Editor" and section "View" give "Software\Tools\Editor\View". The
// result is null without a registry key or section, just as when the key cannot be opened.
KeyHolder OpenSection(const CWinApp& app, LPCSTR section, KeyAccess access) {
  std::optional<std::string> profile = ProfilePath(app);
  if (!profile || section == nullptr) return nullptr;
  return OpenKey(*profile + "\\" + section, access);
}

// Something already absent counts as deleted, so repeating a deletion still succeeds.
bool Deleted(LONG result) { return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND; }

}  // namespace

void CWinApp::SetRegistryKey(LPCSTR key) {
  registryKey_ = key ? key : "";
  m_pszRegistryKey = registryKey_.c_str();
  // This overwrites the profile name, so a different one must be set after the registry key, and
  // the application's name before it.
  SetProfileName(m_pszAppName);
}

void CWinApp::SetProfileName(LPCSTR name) {
  profileName_ = name ? name : "";
  m_pszProfileName = profileName_.c_str();
}

std::string CWinApp::GetProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  std::string fallback = defaultValue ? defaultValue : "";
  KeyHolder key = OpenSection(*this, section, KeyAccess::OpenExisting);
  std::string text;
  // A missing section, a null entry and a failed read all end in the default, which is empty when
  // the caller gave null.
  if (!key || entry == nullptr || ReadRegistryText(key.get(), entry, text) != ERROR_SUCCESS) {
    return fallback;
  }
  return text;
}

BOOL CWinApp::WriteProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR value) {
  std::optional<std::string> profile = ProfilePath(*this);
  if (!profile || section == nullptr) return FALSE;
  // The entry is tested before the value, so a null entry deletes the whole section even when a
  // value is given.
  if (entry == nullptr) {
    return Deleted(RegDeleteTreeA(HKEY_CURRENT_USER, (*profile + "\\" + section).c_str()));
  }
  if (value == nullptr) {
    KeyHolder key = OpenSection(*this, section, KeyAccess::OpenExisting);
    // A section that does not open is taken to have no such entry, hence TRUE.
    return !key || Deleted(RegDeleteValueA(key.get(), entry));
  }
  KeyHolder key = OpenSection(*this, section, KeyAccess::Create);
  // The stored size includes the closing null: "abc" takes 4 bytes.
  return key && RegSetValueExA(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                               static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileIntA(LPCSTR section, LPCSTR entry, int defaultValue) {
  // Negative numbers pass through unsigned: a default of -1 comes back as 4294967295, and casting
  // to int restores it. WriteProfileIntA stores them the same way.
  const UINT fallback = static_cast<UINT>(defaultValue);
  KeyHolder key = OpenSection(*this, section, KeyAccess::OpenExisting);
  if (!key || entry == nullptr) return fallback;
  DWORD type = 0;
  DWORD value = 0;
  // Tells the query how much room there is, so a longer value fails instead of overrunning. The
  // type test is still needed, since the text "abc" also fills exactly 4 bytes.
  DWORD size = sizeof value;
  if (RegQueryValueExA(key.get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return fallback;
  }
  return value;
}

BOOL CWinApp::WriteProfileIntA(LPCSTR section, LPCSTR entry, int value) {
  // Unlike in WriteProfileStringA, a null entry deletes nothing here.
  if (entry == nullptr) return FALSE;
  KeyHolder key = OpenSection(*this, section, KeyAccess::Create);
  const DWORD data = static_cast<DWORD>(value);
  return key && RegSetValueExA(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                               sizeof data) == ERROR_SUCCESS;
}

HKEY CWinApp::GetSectionKey(LPCSTR section) {
  // Without release the holder would close the key before the caller could use it.
  return OpenSection(*this, section, KeyAccess::Create).release();
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
  recentFiles_.clear();
  for (UINT i = 1; i <= maxRecentFiles; ++i) {
    std::string entry = "File" + std::to_string(i);
    std::string path = GetProfileStringA(kRecentFileSection, entry.c_str());
    // Gaps are closed up: with File1 "a", no File2 and File3 "b", the list is "a", "b", so a
    // position in it need not match the number in the registry.
    if (!path.empty()) recentFiles_.push_back(std::move(path));
  }
}

BOOL CWinApp::Unregister() {
  std::optional<std::string> profile = ProfilePath(*this);
  // Only the profile's own key and what lies below it go; the registry key above stays. Without a
  // registry key there is nothing to remove, which counts as success.
  return !profile || Deleted(RegDeleteTreeA(HKEY_CURRENT_USER, profile->c_str()));
}
