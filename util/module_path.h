#pragma once
// Where a module lies (see platform/win/module.h for module handles).

#include "platform/win/types.h"

#include <string>

// The folder of the module's file (null: the program) with its trailing "/"; 0, with
// `folder` untouched, when the module has no file name.
BOOL GetModulePath(HMODULE module, std::string& folder);

// Whether a file named as this library's file with ".manifest" appended exists.
bool DoesManifestFileExist();
