// The Win32-style registry functions over the hive store. Each call resolves its
// handle, then does all its work in one transaction on one hive; every failure leaves
// as an error code, never as an exception.

#include "platform/registry/registry.h"

#include "platform/registry/hive.h"
#include "platform/registry/key_handles.h"
#include "platform/registry/key_path.h"
#include "platform/registry/private_files.h"
#include "platform/registry/registry_error.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using registry::Access;
using registry::CreatedKey;
using registry::HiveSession;
using registry::KeyId;
using registry::KeyRef;
using registry::RegistryError;
using registry::StoredValue;

// Turns what `body` throws into an error code. The std::bad_alloc handler must stand before the
// one for std::exception, its base class, or running out of memory would be reported as
// ERROR_CANTREAD.
template <typename Body>
LONG Guarded(Body&& body) {
  try {
    return body();
  } catch (const RegistryError& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  } catch (const std::exception&) {
    // Anything else comes from the system under the store (a mutex, say).
    return ERROR_CANTREAD;
  }
}

// Runs body(session, keyId) in one transaction on `key`, which must still exist.
template <typename Body>
auto InKey(KeyRef key, Access access, Body&& body) {
  HiveSession session(key.hive, access);
  // A handle holds only an id, and the key may have been deleted since through another handle or
  // by another process. Checking inside the transaction means the key cannot vanish between this
  // test and `body`.
  if (!session.KeyExists(key.id)) throw RegistryError(ERROR_KEY_DELETED);
  auto result = body(session, key.id);
  // Reached whenever `body` returns, even with an error code; only an exception skips it and lets
  // the session roll back. A body must therefore throw, not return a code, to undo changes it has
  // already made.
  session.Commit();
  return result;
}

// For bodies that need nothing but the session and the key id. The handle is resolved inside
// Guarded, so that a bad one becomes ERROR_INVALID_HANDLE instead of an escaping exception.
template <typename Body>
LONG OnKey(HKEY key, Access access, Body&& body) {
  return Guarded([&] { return InKey(registry::ResolveKeyHandle(key), access, body); });
}

// The default value is kept under the empty name, so null and "" address the same value.
std::string_view NameOrDefault(LPCSTR valueName) { return valueName != nullptr ? valueName : ""; }

// Texts are stored with their terminating NUL, added when the caller left it out.
std::string BytesToStore(DWORD type, const BYTE* data, DWORD dataSize) {
  // A null pointer with size 0 is accepted: it stores no bytes, or a single NUL for the two text
  // types.
  if (data == nullptr && dataSize != 0) throw RegistryError(ERROR_INVALID_PARAMETER);
  if (type == REG_DWORD && dataSize != sizeof(DWORD)) throw RegistryError(ERROR_INVALID_PARAMETER);
  std::string bytes;
  if (dataSize != 0) bytes.assign(reinterpret_cast<const char*>(data), dataSize);
  bool isText = type == REG_SZ || type == REG_EXPAND_SZ;
  // Only the last byte is looked at: the 2 bytes "ab" are stored as 3, while "ab" passed with its
  // NUL stays at 3.
  if (isText && (bytes.empty() || bytes.back() != '\0')) bytes += '\0';
  return bytes;
}

// Data sizes count bytes. No buffer asks for the size only; a buffer too small gets
// ERROR_MORE_DATA and the size it needs.
LONG CopyData(std::string_view bytes, LPBYTE buffer, LPDWORD bufferSize) {
  // With neither buffer nor size there is nothing to fill in, and the caller learns from the
  // status alone that the value exists.
  if (bufferSize == nullptr) return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  DWORD needed = static_cast<DWORD>(bytes.size());
  if (buffer != nullptr) {
    // For 6 bytes of data and a buffer of 4, nothing is copied and *bufferSize becomes 6.
    if (*bufferSize < needed) {
      *bufferSize = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, bytes.data(), needed);
  }
  *bufferSize = needed;
  return ERROR_SUCCESS;
}

// Name sizes count characters: the buffer needs room for the NUL, the size given back
// leaves it out. A buffer too small gets ERROR_MORE_DATA and its size is left alone.
LONG CopyName(std::string_view name, LPSTR buffer, LPDWORD bufferSize) {
  if (bufferSize == nullptr) return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  if (buffer != nullptr) {
    // Equality fails too, because of the NUL: the name "Path" needs a *bufferSize of at least 5,
    // and 4 is given back.
    if (*bufferSize <= name.size()) return ERROR_MORE_DATA;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
  }
  *bufferSize = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return Guarded([&] {
    // Resolved here and not through OnKey, because the new handle needs the parent's hive as well
    // as the id found.
    KeyRef parent = registry::ResolveKeyHandle(key);
    std::optional<KeyId> found =
        InKey(parent, Access::Read, [&](HiveSession& session, KeyId parentId) {
          return registry::FindKeyPath(session, parentId, registry::SplitKeyPath(subKey));
        });
    // *result was cleared above, so a path that is not there leaves the caller with null and not
    // an old handle.
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = registry::NewKeyHandle({parent.hive, *found});
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, result, nullptr);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result,
                     LPDWORD disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return Guarded([&] {
    KeyRef parent = registry::ResolveKeyHandle(key);
    // The whole path is made in one session, so a failure halfway also undoes the keys already
    // added. The handle is made only after the commit.
    CreatedKey created = InKey(parent, Access::Write, [&](HiveSession& session, KeyId parentId) {
      return registry::CreateKeyPath(session, parentId, registry::SplitKeyPath(subKey));
    });
    *result = registry::NewKeyHandle({parent.hive, created.id});
    // Tells about the last key only: for "A\B" with A present and B missing this is
    // REG_CREATED_NEW_KEY, and with both present REG_OPENED_EXISTING_KEY.
    if (disposition != nullptr) {
      *disposition = created.isNew ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
  });
}

// Opens no hive session, so a handle can be closed even when its key has been deleted or its hive
// cannot be opened.
LONG RegCloseKey(HKEY key) {
  return Guarded([&] {
    registry::CloseKeyHandle(key);
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  // CopyData would refuse this too, but only after the lookup, where a missing value would hide
  // the bad argument and *type would already be written.
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, Access::Read, [&](HiveSession& session, KeyId id) {
    std::optional<StoredValue> value = session.FindValue(id, NameOrDefault(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the type is known even when the data gives ERROR_MORE_DATA.
    if (type != nullptr) *type = value->type;
    return CopyData(value->data, data, dataSize);
  });
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize) {
  return Guarded([&] {
    // Checked and copied before the session starts, so bad arguments never wait for the hive's
    // write lock.
    std::string bytes = BytesToStore(type, data, dataSize);
    return InKey(registry::ResolveKeyHandle(key), Access::Write,
                 [&](HiveSession& session, KeyId id) {
                   session.PutValue(id, NameOrDefault(valueName), type, bytes);
                   return ERROR_SUCCESS;
                 });
  });
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return OnKey(key, Access::Write, [&](HiveSession& session, KeyId id) {
    return session.RemoveValue(id, NameOrDefault(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, LONG* dataSize) {
  // The size is signed here. Without this test the cast below would turn -1 into 4294967295, which
  // would pass for a huge buffer.
  if (dataSize != nullptr && *dataSize < 0) return ERROR_INVALID_PARAMETER;
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, Access::Read, [&](HiveSession& session, KeyId id) {
    std::optional<KeyId> found = registry::FindKeyPath(session, id, registry::SplitKeyPath(subKey));
    if (!found) return ERROR_FILE_NOT_FOUND;
    // A default value never set reads as an empty text.
    std::optional<StoredValue> value = session.FindValue(*found, "");
    // One NUL byte, so the size reported is 1, the same as for an empty text that was stored.
    std::string text = value ? value->data : std::string(1, '\0');
    // CopyData works on a DWORD, so the size is copied out and back; the size needed also reaches
    // the caller with ERROR_MORE_DATA.
    DWORD size = dataSize != nullptr ? static_cast<DWORD>(*dataSize) : 0;
    LONG status =
        CopyData(text, reinterpret_cast<LPBYTE>(data), dataSize != nullptr ? &size : nullptr);
    if (dataSize != nullptr) *dataSize = static_cast<LONG>(size);
    return status;
  });
}

LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD dataSize) {
  if (type != REG_SZ || data == nullptr) return ERROR_INVALID_PARAMETER;
  return Guarded([&] {
    // strlen leaves the NUL out and BytesToStore adds it: "abc" is passed as 3 bytes and stored as
    // 4.
    std::string bytes = BytesToStore(REG_SZ, reinterpret_cast<const BYTE*>(data),
                                     static_cast<DWORD>(std::strlen(data)));
    return InKey(registry::ResolveKeyHandle(key), Access::Write,
                 [&](HiveSession& session, KeyId id) {
                   // Shares the session with PutValue, so keys made for a value that then cannot
                   // be stored are undone with it.
                   KeyId target =
                       registry::CreateKeyPath(session, id, registry::SplitKeyPath(subKey)).id;
                   session.PutValue(target, "", REG_SZ, bytes);
                   return ERROR_SUCCESS;
                 });
  });
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  return OnKey(key, Access::Write, [&](HiveSession& session, KeyId id) {
    std::vector<std::string> names = registry::SplitKeyPath(subKey);
    // A path of no names would be the key itself, a root even; that is not deleted here.
    if (names.empty()) return ERROR_INVALID_PARAMETER;
    std::optional<KeyId> found = registry::FindKeyPath(session, id, names);
    if (!found) return ERROR_FILE_NOT_FOUND;
    // RemoveLeafKey must only get a key without children. The write transaction keeps other
    // processes from adding one between this test and the removal.
    if (session.HasChildren(*found)) return ERROR_ACCESS_DENIED;
    session.RemoveLeafKey(*found);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteTreeA(HKEY key, LPCSTR subKey) {
  return OnKey(key, Access::Write, [&](HiveSession& session, KeyId id) {
    std::vector<std::string> names = registry::SplitKeyPath(subKey);
    std::optional<KeyId> found = registry::FindKeyPath(session, id, names);
    if (!found) return ERROR_FILE_NOT_FOUND;
    // The keys below must go first, since RemoveLeafKey takes a key without children. Both steps
    // share one transaction, so a failure does not leave half a tree.
    session.EmptyKey(*found);
    // With no names, *found is the key behind the handle, which may be a root; a root has no row
    // to remove.
    if (!names.empty()) session.RemoveLeafKey(*found);
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                   LPSTR keyClass, LPDWORD classSize, void* lastWriteTime) {
  if (name == nullptr || nameSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (keyClass != nullptr && classSize == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, Access::Read, [&](HiveSession& session, KeyId id) {
    // The index counts the children present at this call. Once child 0 is deleted, the former
    // child 1 answers to index 0, so a loop that deletes as it goes must not advance its index.
    std::optional<std::string> child = session.ChildNameAt(id, index);
    if (!child) return ERROR_NO_MORE_ITEMS;
    LONG status = CopyName(*child, name, nameSize);
    // A name that does not fit ends the call before the class buffer is touched.
    if (status != ERROR_SUCCESS) return status;
    // Keys carry no class.
    return CopyName("", keyClass, classSize);
  });
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize,
                   LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (valueName == nullptr || valueNameSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, Access::Read, [&](HiveSession& session, KeyId id) {
    std::optional<StoredValue> value = session.ValueAt(id, index);
    if (!value) return ERROR_NO_MORE_ITEMS;
    // The name goes first, so a short name buffer leaves type and data untouched. When only the
    // data buffer is short, *valueNameSize has already been replaced by the length: "Path" leaves
    // 4, and a retry must set it to 5 or more again.
    LONG status = CopyName(value->name, valueName, valueNameSize);
    if (status != ERROR_SUCCESS) return status;
    if (type != nullptr) *type = value->type;
    return CopyData(value->data, data, dataSize);
  });
}

LONG ReadRegistryText(HKEY key, LPCSTR valueName, std::string& text) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  // Asks for type and size only, so the buffer can be made to fit.
  LONG status = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_FILE_NOT_FOUND;
  std::string data(size, '\0');
  // This is a second transaction, so the value may have changed in between: one grown longer
  // returns ERROR_MORE_DATA to the caller, and one grown shorter lowers `size`, which trims the
  // buffer below.
  status = RegQueryValueExA(key, valueName, nullptr, &type,
                            reinterpret_cast<LPBYTE>(data.data()), &size);
  if (status != ERROR_SUCCESS) return status;
  data.resize(size);
  // Bytes after the first NUL are dropped, so "ab", NUL, "cd" gives "ab"; with no NUL at all, find
  // gives npos and the whole data is kept.
  text = data.substr(0, data.find('\0'));
  return ERROR_SUCCESS;
}

std::string RegistryErrorText(LONG error) {
  switch (error) {
    case ERROR_SUCCESS:
      return "the operation completed";
    case ERROR_FILE_NOT_FOUND:
      return "the key or value does not exist";
    case ERROR_ACCESS_DENIED:
      return "access is denied";
    case ERROR_OUTOFMEMORY:
      return "there is not enough memory";
    case ERROR_DISK_FULL:
      return "there is not enough space on the disk";
    case ERROR_SHARING_VIOLATION:
      return "the registry is in use by another program";
    case ERROR_CANTREAD:
      return "the registry's file could not be read";
    case ERROR_CANTWRITE:
      return "the registry's file could not be written";
    case ERROR_KEY_DELETED:
      return "the key has been deleted";
    case ERROR_CANTOPEN:
      // The reason is that of the latest such failure in the process, so ask for the text before
      // another call can replace it.
      return registry::CannotOpenReason();
    default:
      // Codes without a text of their own show their number: ERROR_MORE_DATA gives "registry error
      // 234".
      return "registry error " + std::to_string(error);
  }
}

std::string RegistryErrorTextForRetry(LONG error) {
  std::string text = RegistryErrorText(error);
  if (error == ERROR_SHARING_VIOLATION) text += "; try again when that program has finished";
  return text;
}

void RegistryReset() {
  // A key id means something only in the file it came from. In a store opened afterwards the same
  // number could be another key, so the old handles must stop resolving.
  registry::ExpireKeyHandles();
  registry::CloseAllHives();
}
