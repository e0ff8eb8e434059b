/*
 * Wraps the registry calls around one handle, key_, on which the reads and writes act. Opening
 * resolves a path to a parent key, either a predefined root or root_, and replaces key_ with the
 * opened child. Values of unknown length are read in two calls, the first for type and size, the
 * second for the bytes. The integer overloads all pass through QueryDword and SetDword, so that
 * four bytes are stored whatever the width of the caller's type.
 */
#include "util/reg.h"

#include <cstring>
#include <string_view>

namespace {

struct RootPrefix {
  // The backslash belongs to the prefix, so a bare "HKEY_USERS" does not match and is taken as a
  // name under the object's root.
  std::string_view prefix;
  HKEY key;
};

// Matched with their letter case as written, in this order.
const RootPrefix kRootPrefixes[] = {
    {"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS\\", HKEY_USERS},
};

// Long enough for any key name this class deletes; a longer one stops the deletion.
constexpr DWORD kSubKeyNameSize = 200;

}  // namespace

CReg::CReg(HKEY root) : root_(root) {}

CReg::CReg(LPCSTR path, BOOL create, HKEY root) : root_(root) {
  if (path == nullptr || *path == '\0') {
    // Now key_ and root_ hold the same handle, and by that equality CloseUnlessShared knows to
    // leave it open.
    key_ = root;
  } else {
    OpenKey(path, create);
  }
}

CReg::~CReg() {
  CloseUnlessShared();
  root_ = nullptr;
}

BOOL CReg::IsDefaultKey() const {
  for (const RootPrefix& root : kRootPrefixes) {
    if (key_ == root.key) return TRUE;
  }
  return FALSE;
}

void CReg::CloseUnlessShared() {
  if (key_ != nullptr && !IsDefaultKey() && key_ != root_) RegCloseKey(key_);
}

void CReg::Close() {
  CloseUnlessShared();
  key_ = nullptr;
}

// This overwrites key_ without closing it, so callers use it only while key_ is null.
// "HKEY_CURRENT_USER\Software\X" leaves "Software\X" in the path and HKEY_CURRENT_USER in key_.
BOOL CReg::StripDefaultRoot(std::string& path) {
  for (const RootPrefix& root : kRootPrefixes) {
    if (path.starts_with(root.prefix)) {
      path.erase(0, root.prefix.size());
      key_ = root.key;
      return TRUE;
    }
  }
  if (root_ == nullptr) return FALSE;
  key_ = root_;
  return TRUE;
}

BOOL CReg::OpenKey(LPCSTR path, BOOL create) {
  // The old key goes first, so a failed open also loses the key held before.
  Close();
  std::string rest = path != nullptr ? path : "";
  if (!StripDefaultRoot(rest)) return FALSE;
  const HKEY parent = key_;
  // Until the open succeeds the object holds nothing: a failure must not leave it on
  // the root, where later writes would land.
  key_ = nullptr;
  HKEY opened = nullptr;
  const LONG result = create ? RegCreateKeyA(parent, rest.c_str(), &opened)
                             : RegOpenKeyA(parent, rest.c_str(), &opened);
  if (result != ERROR_SUCCESS) return FALSE;
  key_ = opened;
  return TRUE;
}

BOOL CReg::DeleteKey(LPCSTR path, BOOL recurse) {
  std::string rest = path != nullptr ? path : "";
  // With a key open the prefix is not looked for, and a root's name in the path counts as an
  // ordinary sub-key name.
  if (key_ == nullptr && !StripDefaultRoot(rest)) return FALSE;
  // An empty path would make the recursion empty the key itself, a whole root even,
  // before the deletion is refused.
  if (rest.empty()) return FALSE;
  // Whatever the recursion leaves is reported by the deletion itself.
  if (recurse) RecurseDeleteKey(key_, rest.c_str());
  return RegDeleteKeyA(key_, rest.c_str()) == ERROR_SUCCESS;
}

// Empties the key at `path`, depth first, but leaves the key itself for the caller to delete.
BOOL CReg::RecurseDeleteKey(HKEY parent, LPCSTR path) {
  HKEY key = nullptr;
  if (RegOpenKeyA(parent, path, &key) != ERROR_SUCCESS) return FALSE;
  LONG enumeration = ERROR_SUCCESS;
  for (;;) {
    char name[kSubKeyNameSize];
    // The call replaces the size with the name's length, so it is set anew on each pass.
    DWORD size = kSubKeyNameSize;
    // The index stays 0 because each pass deletes the first sub-key and another takes its place;
    // counting up would skip some.
    enumeration = RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (enumeration != ERROR_SUCCESS) break;
    if (!RecurseDeleteKey(key, name)) break;
    // Going on after a failure would meet the same sub-key at index 0 for ever.
    if (RegDeleteKeyA(key, name) != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  // After a break on a failed deletion `enumeration` is still ERROR_SUCCESS, so only a fully
  // emptied key gives true.
  return enumeration == ERROR_NO_MORE_ITEMS;
}

BOOL CReg::QueryValue(LPCSTR name, std::string& value) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return FALSE;
  }
  std::string text(size, '\0');
  // The value may change between the two calls, so the type is tested again, and one that has
  // outgrown the buffer fails here.
  if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return FALSE;
  }
  // The size counts the stored terminator: "abc" arrives as 4 bytes and is cut to 3. Text after an
  // inner NUL is dropped.
  text.resize(std::strlen(text.c_str()));
  value = std::move(text);
  return TRUE;
}

BOOL CReg::QueryValue(LPCSTR name, char* buffer, DWORD size) {
  // Here `size` is the buffer's capacity; the length actually read is not passed back to the
  // caller.
  return RegQueryValueExA(key_, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size) ==
         ERROR_SUCCESS;
}

BOOL CReg::QueryValue(LPCSTR name, BYTE* buffer, DWORD size) {
  DWORD type = REG_NONE;
  return RegQueryValueExA(key_, name, nullptr, &type, buffer, &size) == ERROR_SUCCESS &&
         type == REG_BINARY;
}

BOOL CReg::QueryDword(LPCSTR name, DWORD& value) {
  DWORD type = REG_NONE;
  DWORD size = sizeof value;
  return RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD;
}

BOOL CReg::QueryValue(LPCSTR name, unsigned long& value) {
  DWORD word = static_cast<DWORD>(value);
  const BOOL result = QueryDword(name, word);
  value = word;
  return result;
}

// DWORD is the same type as unsigned int here, so the reference binds directly without a copy.
BOOL CReg::QueryValue(LPCSTR name, unsigned int& value) { return QueryDword(name, value); }

BOOL CReg::QueryValue(LPCSTR name, int& value) {
  // Starting from the old value hands it back unchanged when the read stores nothing.
  DWORD word = static_cast<DWORD>(value);
  const BOOL result = QueryDword(name, word);
  value = static_cast<int>(word);
  return result;
}

BOOL CReg::QueryValue(LPCSTR name, std::unique_ptr<BYTE[]>& data, UINT& size) {
  DWORD type = REG_NONE;
  DWORD needed = 0;
  if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &needed) != ERROR_SUCCESS ||
      type != REG_BINARY) {
    return FALSE;
  }
  data = std::make_unique<BYTE[]>(needed);
  if (RegQueryValueExA(key_, name, nullptr, &type, data.get(), &needed) != ERROR_SUCCESS) {
    // The caller's old array is already gone by now, so the new one is dropped rather than left
    // looking like a result; `size` keeps its old value.
    data.reset();
    return FALSE;
  }
  size = needed;
  return TRUE;
}

BOOL CReg::SetValue(LPCSTR name, LPCSTR text) {
  if (text == nullptr) return FALSE;
  return RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

BOOL CReg::SetDword(LPCSTR name, DWORD value) {
  return RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS;
}

BOOL CReg::SetValue(LPCSTR name, unsigned long value) {
  // Where unsigned long has 64 bits, 0x100000005 is stored as 5.
  return SetDword(name, static_cast<DWORD>(value));
}

// A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and the int overload of QueryValue
// turns it back into -1.
BOOL CReg::SetValue(LPCSTR name, int value) { return SetDword(name, static_cast<DWORD>(value)); }

BOOL CReg::SetValue(LPCSTR name, unsigned int value) { return SetDword(name, value); }

BOOL CReg::SetValue(LPCSTR name, const BYTE* data, UINT size) {
  return RegSetValueExA(key_, name, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
}
