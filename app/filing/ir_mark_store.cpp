#include "app/filing/ir_mark_store.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"

#include <filesystem>
#include <memory>

namespace filing {
namespace {

using KeyHolder = std::unique_ptr<HKEY__, decltype(&RegCloseKey)>;

KeyHolder OpenKey(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyA(parent, path.c_str(), &key) != ERROR_SUCCESS) key = nullptr;
  return KeyHolder(key, &RegCloseKey);
}

KeyHolder OpenOrCreateIRMarksKey() {
  if (KeyHolder marks =
          OpenKey(HKEY_LOCAL_MACHINE, std::string(kConsumerProductKey) + "\\" + kIRMarksKey)) {
    return marks;
  }
  const KeyHolder product = OpenKey(HKEY_LOCAL_MACHINE, kConsumerProductKey);
  HKEY marks = nullptr;
  if (!product || RegCreateKeyA(product.get(), kIRMarksKey, &marks) != ERROR_SUCCESS) {
    marks = nullptr;
  }
  return KeyHolder(marks, &RegCloseKey);
}

}  // namespace

std::string IRMarkKeyPath(const std::string& returnFilePath) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(returnFilePath, error);
  if (error) return {};
  std::string keyPath;
  for (const std::filesystem::path& part : path.lexically_normal().relative_path()) {
    if (part.empty()) continue;
    if (!keyPath.empty()) keyPath += '\\';
    keyPath += part.string();
  }
  return keyPath;
}

void StoreIRMark(const std::string& name, const std::string& irmark) {
  const std::string keyPath = IRMarkKeyPath(name);
  // An empty key path would put the mark on "IRMarks" itself.
  if (keyPath.empty()) return;
  // "IRMarks", the file's keys and the mark are made in one commit.
  RegistryTransaction store;
  const KeyHolder marks = OpenOrCreateIRMarksKey();
  if (!marks) return;
  RegSetValueA(marks.get(), keyPath.c_str(), REG_SZ, irmark.c_str(),
               static_cast<DWORD>(irmark.size()));
}

}  // namespace filing
