#pragma once
// The registry as scripts reach it through "WScript.Shell": one path names the root,
// the key and the value, as in "HKCU\Software\Maker\Product\Name". A path ending in
// "\" names the key's default value. Roots are written short (HKCU, HKLM, HKCR) or in
// full (HKEY_CURRENT_USER...), in any letter case.

#include "platform/win/types.h"

#include <string>
#include <string_view>

struct ScriptError;

class ScriptShell {
 public:
  // A string value as it is stored, a DWORD in decimal. ScriptError when the key or
  // value is missing or holds another type.
  std::string RegRead(std::string_view path) const;
  // Writes a string value, making the keys that are missing. ScriptError on failure,
  // also when the value could not be committed to the registry's file.
  void RegWrite(std::string_view path, std::string_view value) const;
};

// The registry's error code (ERROR_DISK_FULL, ERROR_SHARING_VIOLATION...) behind a
// RegRead or RegWrite failure.
LONG RegistryErrorOf(const ScriptError& error);
