#pragma once
// The HKEY values handed to callers. The four predefined roots are fixed values that
// are never freed; every other handle is an object allocated when a key is opened and
// freed by RegCloseKey. A set of live handles tells a closed or unknown handle apart
// without touching the memory it points to.

#include "platform/registry/hive.h"
#include "platform/registry/registry.h"

namespace registry {

struct KeyRef {
  HiveName hive;
  KeyId id;
};

HKEY NewKeyHandle(KeyRef key);
// Throws RegistryError(ERROR_INVALID_HANDLE) for null, closed and unknown handles, and
// for handles opened before the last ExpireKeyHandles().
KeyRef ResolveKeyHandle(HKEY handle);
// Frees an open handle, expired or not; a predefined root stays as it is. Throws
// RegistryError(ERROR_INVALID_HANDLE) for any other value.
void CloseKeyHandle(HKEY handle);
// Makes every handle opened so far unusable, short of closing it.
void ExpireKeyHandles();

}  // namespace registry
