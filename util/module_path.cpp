#include "util/module_path.h"

#include "platform/win/module.h"
#include "util/gantry_strings.h"

#include <sys/stat.h>

#include <climits>
#include <optional>

namespace {

// A name cut to fit the buffer would give a wrong folder; it counts as none.
std::optional<std::string> ModuleFileName(HMODULE module) {
  char name[PATH_MAX];
  const DWORD length = GetModuleFileNameA(module, name, sizeof name);
  if (length == 0 || length == sizeof name) return std::nullopt;
  return std::string(name, length);
}

}  // namespace

BOOL GetModulePath(HMODULE module, std::string& folder) {
  const std::optional<std::string> name = ModuleFileName(module);
  if (!name) return FALSE;
  // A name without a folder (npos + 1 is 0) gives an empty folder.
  folder = name->substr(0, name->rfind('/') + 1);
  return TRUE;
}

bool DoesManifestFileExist() {
  const std::optional<std::string> name = ModuleFileName(Gantry::internal::GantryModule());
  struct stat status;
  return name && stat((*name + ".manifest").c_str(), &status) == 0;
}
