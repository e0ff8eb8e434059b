// The registry: a key path given by any caller, walked in the hive of the current user,
// whose file holds whatever a damaged disk or another program left there. The input's
// first line is the path; the rest, when there is any, is the hive file.
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "platform/registry/registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxDepth = 8;
constexpr DWORD kMaxItems = 64;

// The registry folder of the run, named to the registry before its first use and
// removed at exit.
class HiveFolder {
 public:
  HiveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lomux-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    setenv("LOMUX_REGISTRY_DIR", pattern.c_str(), 1);
    path_ = pattern;
  }
  ~HiveFolder() {
    RegistryReset();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File() const { return (path_ / "current_user.db").string(); }

 private:
  std::filesystem::path path_;
};

void ReadValues(HKEY key) {
  for (DWORD index = 0; index < kMaxItems; ++index) {
    char name[256];
    DWORD nameSize = sizeof name;
    BYTE data[256];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    const LONG result =
        RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return;
  }
}

// Every key below `key` and its values, as far as a walk of the tree goes.
void ReadTree(HKEY key, int depth) {
  ReadValues(key);
  if (depth == kMaxDepth) return;
  for (DWORD index = 0; index < kMaxItems; ++index) {
    char name[256];
    DWORD nameSize = sizeof name;
    if (RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      return;
    }
    HKEY child = nullptr;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
      ReadTree(child, depth + 1);
      RegCloseKey(child);
    }
  }
}

void UseKeyPath(const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key) == ERROR_SUCCESS) {
    RegSetValueExA(key, path.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>(path.size() + 1));
    ReadTree(key, 0);
    RegCloseKey(key);
  }
  char text[256];
  LONG textSize = sizeof text;
  RegQueryValueA(HKEY_CURRENT_USER, path.c_str(), text, &textSize);
  RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
  RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
}

}  // namespace

int FuzzRegistry(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string path(input.substr(0, lineEnd));
  static const HiveFolder folder;
  const std::string hive = folder.File();
  RegistryReset();
  for (const char* suffix : {"", "-journal"}) std::remove((hive + suffix).c_str());
  std::unique_ptr<InputFile> file;
  if (lineEnd < size) {
    file = std::make_unique<InputFile>(hive, data + lineEnd + 1, size - lineEnd - 1);
  }
  ReadTree(HKEY_CURRENT_USER, 0);
  UseKeyPath(path);
  RegDeleteTreeA(HKEY_CURRENT_USER, nullptr);
  RegistryReset();
  return 0;
}
