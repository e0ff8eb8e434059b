#pragma once
// The filing settings under "HKCU\Software\Morvex Works\Lomux\", all string values:
// some under the base key, some under a key of the year of assessment, where a user's
// values lie in a sub-key named by the Gateway user ID ("USER\UTR"). Reading reports no
// failure but one: a value that cannot be read is the empty text, unless the registry
// is in use by another program, which says nothing of the value and throws FilingError
// to be reported as the routine's failure. A value that cannot
// be written stays as it was, and the registry's error is given back for the callers
// whose settings a later run needs; filing goes on either way.

#include "platform/win/types.h"

#include <string>
#include <string_view>

enum class SettingScope { Base, PerYear };

// The key, ending in "\": the base key, or it with the year of assessment and "\".
std::string FilingSettingsKey(SettingScope scope);
std::string RegReadValue(std::string_view name, SettingScope scope);
LONG RegWriteValue(std::string_view name, std::string_view value, SettingScope scope);
