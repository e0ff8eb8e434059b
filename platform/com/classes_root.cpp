/*
 * Reads and writes text values and keys under HKEY_CLASSES_ROOT and turns registry errors into COM
 * results. Each access opens its own key in a KeyHolder, which closes it on every way out, and
 * passes the registry's status back. A caller that could not read a registration can hand that
 * status to ReportRegistrationUnread.
 */
#include "platform/com/classes_root.h"

#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/registry/registry.h"

namespace {

// Closes the key when the reader or writer is done with it.
class KeyHolder {
 public:
  KeyHolder() = default;
  // A copy would close the same key a second time.
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  ~KeyHolder() {
    // The key is still null when opening failed, and then there is nothing to close.
    if (key_) RegCloseKey(key_);
  }
  HKEY Get() const { return key_; }
  PHKEY Out() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::string ClassKey(REFCLSID clsid, std::string_view child) {
  std::string key = "CLSID\\" + TextFromGuid(clsid);
  if (!child.empty()) {
    key += '\\';
    key += child;
  }
  return key;
}

bool SaysNothingOfRegistrations(LONG status) {
  return status == ERROR_SHARING_VIOLATION || status == ERROR_CANTOPEN;
}

HRESULT ReportRegistrationUnread(HRESULT failure, std::string_view source, const std::string& what,
                                 LONG status) {
  // The two states that say nothing of registrations get results of their own, so a caller can
  // tell them from its own `failure`. The status itself survives only in the message text.
  const HRESULT result = status == ERROR_SHARING_VIOLATION ? kRegistryInUse
                         : status == ERROR_CANTOPEN        ? kRegistryUnusable
                                                           : failure;
  return ReportError(result, source,
                     "cannot read the registration of " + what + " (" +
                         RegistryErrorTextForRetry(status) + ")");
}

LONG ReadClassesRootText(const std::string& subKey, LPCSTR valueName, std::string& text) {
  KeyHolder key;
  LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, key.Out());
  if (status != ERROR_SUCCESS) return status;
  return ReadRegistryText(key.Get(), valueName, text);
}

LONG WriteClassesRootText(const std::string& subKey, LPCSTR valueName, std::string_view text) {
  KeyHolder key;
  LONG status = RegCreateKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Out(), nullptr);
  if (status != ERROR_SUCCESS) return status;
  // The copy guarantees a closing 0, which a string_view need not have. REG_SZ data counts that 0,
  // so "abc" is stored as 4 bytes.
  const std::string data(text);
  return RegSetValueExA(key.Get(), valueName, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>(data.size() + 1));
}

LONG CreateClassesRootKey(const std::string& subKey) {
  KeyHolder key;
  // An existing key is simply opened, so its values and sub-keys stay as they are.
  return RegCreateKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_WRITE, nullptr, key.Out(), nullptr);
}

LONG ClassesRootHasSubKeys(const std::string& subKey, bool& hasSubKeys) {
  KeyHolder key;
  LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, key.Out());
  // `hasSubKeys` is left untouched on this path; callers must look at the status first.
  if (status != ERROR_SUCCESS) return status;
  // Only whether a first sub-key exists matters, so a name too long for the buffer counts too.
  char name[256];
  DWORD nameSize = sizeof name;
  status = RegEnumKeyExA(key.Get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
  hasSubKeys = status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
  // Running out of items at index 0 is the answer "none", not an error, so it gives ERROR_SUCCESS
  // with `hasSubKeys` false.
  return hasSubKeys || status == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : status;
}
