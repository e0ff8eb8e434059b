#pragma once
// Where a module lies (see platform/win/module.h for module handles).

#include "platform/win/types.h"

#include <optional>
#include <string>

// The folder of the module's file (null: the program) with its trailing "/"; 0, with
// `folder` untouched, when the module has no file name.
BOOL GetModulePath(HMODULE module, std::string& folder);

// Whether a file named as this library's file with ".manifest" appended exists.
bool DoesManifestFileExist();

namespace Gantry::internal {

// The module's file with its whole path (null: the program); nothing when the
// handle is not a module's.
std::optional<std::string> ModuleFileName(HMODULE module);

}  // namespace Gantry::internal
