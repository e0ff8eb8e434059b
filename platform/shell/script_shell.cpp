/*
 * Serves registry access by a single path. SplitPath cuts the path into root, key and value name;
 * RegRead and RegWrite open the key, keep it in an OpenKey so that it is closed on every way out,
 * and throw a Win32 error as a ScriptError. ScriptNumber packs the error code into the number and
 * RegistryErrorOf takes it out again, so the two must change together.
 */
#include "platform/shell/script_shell.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/shell/script_error.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct RootName {
  const char* name;
  HKEY key;
};

const RootName kRoots[] = {
    {"HKCU", HKEY_CURRENT_USER},  {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKLM", HKEY_LOCAL_MACHINE}, {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKCR", HKEY_CLASSES_ROOT},  {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
};

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
  // This form of std::equal compares the lengths too, so "HKC" does not match "HKCU".
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  });
}

// Windows error codes as scripts see them: in an HRESULT of the Win32 facility.
LONG ScriptNumber(LONG error) { return static_cast<LONG>(0x80070000u | (error & 0xFFFF)); }

struct ValuePath {
  HKEY root;
  std::string key;
  std::string value;
};

// Cuts at the first and the last backslash: "HKCU\Software\Maker\Name" gives the key
// "Software\Maker\", its last backslash kept, and the value "Name". With one backslash, as in
// "HKCU\Name", the key is empty and means the root itself.
ValuePath SplitPath(std::string_view path) {
  const std::size_t firstSlash = path.find('\\');
  const std::size_t lastSlash = path.rfind('\\');
  const std::string_view rootName = path.substr(0, firstSlash);
  for (const RootName& root : kRoots) {
    // A path without a backslash is all root name, so the npos test is what refuses a bare "HKCU".
    if (firstSlash != std::string_view::npos && EqualIgnoringCase(rootName, root.name)) {
      return {root.key, std::string(path.substr(firstSlash + 1, lastSlash - firstSlash)),
              std::string(path.substr(lastSlash + 1))};
    }
  }
  throw ScriptError(ScriptNumber(ERROR_FILE_NOT_FOUND),
                    "Invalid root in registry key \"" + std::string(path) + "\".");
}

// Owns an opened key; a copy would close the same handle twice.
class OpenKey {
 public:
  explicit OpenKey(HKEY key) : key_(key) {}
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() { RegCloseKey(key_); }
  HKEY Get() const { return key_; }

 private:
  HKEY key_;
};

}  // namespace

std::string ScriptShell::RegRead(std::string_view path) const {
  const ValuePath place = SplitPath(path);
  const auto failure = [&](LONG error) {
    return ScriptError(ScriptNumber(error),
                       "Unable to open registry key \"" + std::string(path) + "\" for reading.");
  };
  HKEY handle = nullptr;
  if (LONG error = RegOpenKeyExA(place.root, place.key.c_str(), 0, KEY_QUERY_VALUE, &handle)) {
    throw failure(error);
  }
  const OpenKey key(handle);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // This call asks for type and size only; the second one fills a buffer of that size.
  if (LONG error =
          RegQueryValueExA(key.Get(), place.value.c_str(), nullptr, &type, nullptr, &size)) {
    throw failure(error);
  }
  std::vector<BYTE> data(size);
  if (LONG error =
          RegQueryValueExA(key.Get(), place.value.c_str(), nullptr, &type, data.data(), &size)) {
    throw failure(error);
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    const std::string text(data.begin(), data.begin() + size);
    // The text ends at its first NUL; without one, find gives npos and substr keeps everything.
    return text.substr(0, text.find('\0'));
  }
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number = 0;
    std::copy_n(data.begin(), sizeof number, reinterpret_cast<BYTE*>(&number));
    return std::to_string(number);
  }
  throw ScriptError(13, "Type mismatch");
}

void ScriptShell::RegWrite(std::string_view path, std::string_view value) const {
  const ValuePath place = SplitPath(path);
  // The key and its value are made in one commit.
  RegistryTransaction write;
  HKEY handle = nullptr;
  LONG error = RegCreateKeyExA(place.root, place.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE, nullptr, &handle, nullptr);
  // The key is closed at the end of this block, before Commit runs.
  if (error == ERROR_SUCCESS) {
    const OpenKey key(handle);
    const std::string text(value);
    error = RegSetValueExA(key.Get(), place.value.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>(text.size() + 1));
  }
  // Inside a caller's own RegistryTransaction this gives ERROR_SUCCESS, and only the outermost
  // Commit tells whether the value was stored.
  if (error == ERROR_SUCCESS) error = write.Commit();
  if (error != ERROR_SUCCESS) {
    throw ScriptError(ScriptNumber(error),
                      "Unable to save registry key \"" + std::string(path) + "\".");
  }
}

// 0x80070070 gives 0x70, which is 112, ERROR_DISK_FULL.
LONG RegistryErrorOf(const ScriptError& error) { return error.number & 0xFFFF; }
