#include "app/filing/ir_mark_store.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"

#include <filesystem>
#include <memory>

namespace filing {
namespace {

using KeyHolder = std::unique_ptr<HKEY__, decltype(&RegCloseKey)>;

KeyHolder OpenKey(HKEY parent, const std::string& path, LONG& error) {
  HKEY key = nullptr;
  error = RegOpenKeyA(parent, path.c_str(), &key);
  return KeyHolder(error == ERROR_SUCCESS ? key : nullptr, &RegCloseKey);
}

// "IRMarks" below HKEY_LOCAL_MACHINE.
const std::string kIRMarksPath = std::string(kConsumerProductKey) + "\\" + kIRMarksKey;

KeyHolder OpenOrCreateIRMarksKey(LONG& error) {
  if (KeyHolder marks = OpenKey(HKEY_LOCAL_MACHINE, kIRMarksPath, error)) return marks;
  // Only a key that is not there is made; a registry that could not be read is not
  // asked again.
  if (error != ERROR_FILE_NOT_FOUND) return KeyHolder(nullptr, &RegCloseKey);
  const KeyHolder product = OpenKey(HKEY_LOCAL_MACHINE, kConsumerProductKey, error);
  HKEY marks = nullptr;
  if (product) error = RegCreateKeyA(product.get(), kIRMarksKey, &marks);
  return KeyHolder(error == ERROR_SUCCESS ? marks : nullptr, &RegCloseKey);
}

LONG WriteIRMark(const std::string& keyPath, const std::string& irmark) {
  // "IRMarks", the file's keys and the mark are made in one commit.
  RegistryTransaction store;
  LONG error = ERROR_SUCCESS;
  const KeyHolder marks = OpenOrCreateIRMarksKey(error);
  if (!marks) return error;
  error = RegSetValueA(marks.get(), keyPath.c_str(), REG_SZ, irmark.c_str(),
                       static_cast<DWORD>(irmark.size()));
  return error != ERROR_SUCCESS ? error : store.Commit();
}

// Whether another return's mark is still stored for the file once this has tried to
// remove it: read as this return's, it is worse than none. Only a mark that was read and
// differs from `irmark` is claimed.
bool EarlierMarkKept(const std::string& keyPath, const std::string& irmark) {
  LONG error = ERROR_SUCCESS;
  const KeyHolder file = OpenKey(HKEY_LOCAL_MACHINE, kIRMarksPath + "\\" + keyPath, error);
  std::string earlier;
  if (!file || ReadRegistryText(file.get(), nullptr, earlier) != ERROR_SUCCESS ||
      earlier == irmark) {
    return false;
  }
  error = RegDeleteValueA(file.get(), nullptr);
  return error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND;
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

IRMarkStoring StoreIRMark(const std::string& name, const std::string& irmark) {
  const std::string keyPath = IRMarkKeyPath(name);
  // An empty key path would put the mark on "IRMarks" itself.
  if (keyPath.empty()) return {ERROR_INVALID_PARAMETER, false};
  const LONG error = WriteIRMark(keyPath, irmark);
  // A registry in use by another program would keep a removal waiting as long, and
  // refuse it as well.
  if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND ||
      error == ERROR_SHARING_VIOLATION) {
    return {error, false};
  }
  return {error, EarlierMarkKept(keyPath, irmark)};
}

}  // namespace filing
