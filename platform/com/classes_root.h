#pragma once
// Text values under HKEY_CLASSES_ROOT, where classes and ProgIDs are registered.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win/types.h"

#include <string>
#include <string_view>

// "CLSID\{...}" and, when `child` is given, "CLSID\{...}\<child>".
std::string ClassKey(REFCLSID clsid, std::string_view child = {});

// A null value name reads or writes the key's default value. Both give the
// registry's error code; reading a value that is not text gives ERROR_FILE_NOT_FOUND.
LONG ReadClassesRootText(const std::string& subKey, LPCSTR valueName, std::string& text);
LONG WriteClassesRootText(const std::string& subKey, LPCSTR valueName, std::string_view text);
// Creates the key, without values, when it is missing.
LONG CreateClassesRootKey(const std::string& subKey);

// Whether a registry call's `status` says nothing of what is registered: the registry
// is in use by another program, or cannot be opened.
bool SaysNothingOfRegistrations(LONG status);

// Reports, as error information from `source`, that the registration of `what` ("class
// {...}") could not be read, with the registry's reason `status`. Gives kRegistryInUse
// for a registry in use by another program, kRegistryUnusable for one that cannot be
// opened, else `failure`.
HRESULT ReportRegistrationUnread(HRESULT failure, std::string_view source, const std::string& what,
                                 LONG status);

// Whether the key has at least one sub-key, in `hasSubKeys`; gives the registry's
// error code, ERROR_FILE_NOT_FOUND when the key itself is missing.
LONG ClassesRootHasSubKeys(const std::string& subKey, bool& hasSubKeys);
