// The free functions beside CReg: multi-strings in the application's profile and
// the drivers of ODBC data sources.

#include "platform/docview/win_app.h"
#include "util/reg.h"

namespace {

// Holds a section's key for one scope, so that every early return closes it. Copying is ruled out
// because two holders would close the same handle.
struct SectionKey {
  explicit SectionKey(LPCSTR section) {
    // Without an application object `key` stays null, which callers must test before use.
    if (CWinApp* app = AfxGetApp()) key = app->GetSectionKey(section);
  }
  ~SectionKey() {
    if (key != nullptr) RegCloseKey(key);
  }
  SectionKey(const SectionKey&) = delete;
  SectionKey& operator=(const SectionKey&) = delete;

  HKEY key = nullptr;
};

}  // namespace

// Reads in two calls, size first, into a local string, so `value` is untouched on failure.
BOOL GetProfileMultiString(LPCSTR section, LPCSTR entry, std::string& value) {
  SectionKey sectionKey(section);
  if (sectionKey.key == nullptr) return FALSE;
  DWORD size = 0;
  if (RegQueryValueExA(sectionKey.key, entry, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
    return FALSE;
  }
  std::string bytes(size, '\0');
  if (RegQueryValueExA(sectionKey.key, entry, nullptr, nullptr,
                       reinterpret_cast<LPBYTE>(bytes.data()), &size) != ERROR_SUCCESS) {
    return FALSE;
  }
  // The second call reports what it really read, which may be less than the first one announced.
  bytes.resize(size);
  value = std::move(bytes);
  return TRUE;
}

BOOL WriteProfileMultiString(LPCSTR section, LPCSTR entry, const std::string& value) {
  SectionKey sectionKey(section);
  if (sectionKey.key == nullptr) return FALSE;
  // The length comes from the string rather than from a search for a NUL, so inner zeros are
  // written too: "a\0b\0\0" goes out as 5 bytes.
  return RegSetValueExA(sectionKey.key, entry, 0, REG_MULTI_SZ,
                        reinterpret_cast<const BYTE*>(value.data()),
                        static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}

std::string GetDataSourceDriver(LPCSTR dataSource) {
  // No root is given, so the path below must begin with a predefined one.
  CReg sources;
  std::string driver;
  if (sources.OpenKey("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", FALSE)) {
    // The result needs no test, as a failed read leaves `driver` empty.
    sources.QueryValue(dataSource, driver);
  }
  return driver;
}
