#pragma once
// CReg, one open registry key for typed reads and writes. Paths may begin with the
// name of a predefined root ("HKEY_CURRENT_USER\..."); others are opened under the
// object's root. Predefined keys and the root handle are never closed by this class.

#include "platform/registry/registry.h"
#include "platform/win/types.h"

#include <memory>
#include <string>

class CReg {
 public:
  explicit CReg(HKEY root = nullptr);
  // A null or empty path makes the object act on `root` itself.
  CReg(LPCSTR path, BOOL create, HKEY root);
  ~CReg();
  CReg(const CReg&) = delete;
  CReg& operator=(const CReg&) = delete;

  void SetRoot(HKEY root) { root_ = root; }
  // Creates the missing keys of the path when `create` is set. On failure the object
  // holds no key, so that later reads and writes fail rather than reach another key.
  BOOL OpenKey(LPCSTR path, BOOL create);
  void Close();
  // With no key open, the path may name a root; with one open, it is relative to it.
  // Non-zero when the key itself was deleted. `recurse` deletes its sub-keys first.
  BOOL DeleteKey(LPCSTR path, BOOL recurse);

  // Each works on the open key and gives non-zero on success.
  // REG_SZ only; `value` is untouched otherwise.
  BOOL QueryValue(LPCSTR name, std::string& value);
  // Any type, no test of it.
  BOOL QueryValue(LPCSTR name, char* buffer, DWORD size);
  // REG_BINARY only, though the bytes of another type may have been read.
  BOOL QueryValue(LPCSTR name, BYTE* buffer, DWORD size);
  // Four bytes, zero-extended into the unsigned long; non-zero only for REG_DWORD,
  // though a four-byte value of another type is still stored in `value`.
  BOOL QueryValue(LPCSTR name, unsigned long& value);
  BOOL QueryValue(LPCSTR name, unsigned int& value);
  BOOL QueryValue(LPCSTR name, int& value);
  // A REG_BINARY value in a new array of its size; a failed read leaves `data` null.
  // Another type leaves both untouched.
  BOOL QueryValue(LPCSTR name, std::unique_ptr<BYTE[]>& data, UINT& size);

  // REG_SZ, the text with its terminator.
  BOOL SetValue(LPCSTR name, LPCSTR text);
  // REG_DWORD, four bytes: the low 32 bits of an unsigned long.
  BOOL SetValue(LPCSTR name, unsigned long value);
  BOOL SetValue(LPCSTR name, int value);
  BOOL SetValue(LPCSTR name, unsigned int value);
  BOOL SetValue(LPCSTR name, const BYTE* data, UINT size);

  operator HKEY() const { return key_; }

 private:
  BOOL IsDefaultKey() const;
  // Moves `path` past a root prefix and makes `key_` that root, else makes `key_` the
  // object's root; false when there is neither.
  BOOL StripDefaultRoot(std::string& path);
  static BOOL RecurseDeleteKey(HKEY parent, LPCSTR path);
  void CloseUnlessShared();
  BOOL QueryDword(LPCSTR name, DWORD& value);
  BOOL SetDword(LPCSTR name, DWORD value);

  HKEY key_ = nullptr;
  HKEY root_ = nullptr;
};

// The entry of the application's profile section as REG_MULTI_SZ bytes: each text with
// its zero, and a final extra zero. The value's type is not tested.
BOOL GetProfileMultiString(LPCSTR section, LPCSTR entry, std::string& value);
// Writes the string's bytes as they are, so the caller includes the zeros.
BOOL WriteProfileMultiString(LPCSTR section, LPCSTR entry, const std::string& value);

// The driver of an ODBC data source, or an empty text when the source is not listed.
std::string GetDataSourceDriver(LPCSTR dataSource);
