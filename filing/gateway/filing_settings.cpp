#include "filing/gateway/filing_settings.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "platform/registry/registry.h"
#include "platform/shell/script_error.h"
#include "platform/shell/script_shell.h"

namespace {

constexpr char kBaseKey[] = "HKCU\\Software\\Morvex Works\\Lomux\\";

}  // namespace

std::string FilingSettingsKey(SettingScope scope) {
  if (scope == SettingScope::Base) return kBaseKey;
  return kBaseKey + std::to_string(ThisThreadState().yearOfAssessment) + "\\";
}

std::string RegReadValue(std::string_view name, SettingScope scope) {
  try {
    return ScriptShell().RegRead(FilingSettingsKey(scope) + std::string(name));
  } catch (const ScriptError& error) {
    // A registry in use by another program says nothing of the setting: read as missing,
    // it would send the return to another Gateway or forget an earlier attempt.
    if (RegistryErrorOf(error) == ERROR_SHARING_VIOLATION) {
      throw FilingError(error.number, kComponentSource,
                        RegistryErrorTextForRetry(ERROR_SHARING_VIOLATION));
    }
    // A setting that is missing or unreadable is the same as one never made.
    return {};
  } catch (...) {
    // So is one that failed in any other way.
    return {};
  }
}

LONG RegWriteValue(std::string_view name, std::string_view value, SettingScope scope) {
  try {
    ScriptShell().RegWrite(FilingSettingsKey(scope) + std::string(name), value);
    return ERROR_SUCCESS;
  } catch (const ScriptError& error) {
    return RegistryErrorOf(error);
  } catch (...) {
    return ERROR_CANTWRITE;
  }
}
