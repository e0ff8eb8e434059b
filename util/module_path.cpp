#include "util/module_path.h"

#include "platform/win/module.h"
#include "util/gantry_strings.h"

#include <sys/stat.h>

#include <climits>

namespace Gantry::internal {

std::optional<std::string> ModuleFileName(HMODULE module) {
  // A name cut to fit the buffer would name another file, so the buffer grows until
  // the whole name fits.
  std::string name(PATH_MAX, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace Gantry::internal

using Gantry::internal::ModuleFileName;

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
