#pragma once
// Module handles. A module is the program or a shared library loaded into it; its
// handle is the address at which the loader mapped it, so every address inside the
// module leads to the same handle. A library finds its own handle by asking for the
// module of something it holds, such as a constant or a function of its own:
//   HMODULE self = ModuleFromAddress(&kSomethingOfMine);

#include "platform/win/types.h"

// Null when no loaded module holds the address (the heap or the stack, for example).
HMODULE ModuleFromAddress(const void* address);
// The handle of the program itself.
HMODULE ProgramModule();

// The module's file with its path; a null module is the program. A library is named as
// the loader found it: by its full path when it came through the search path or an
// absolute name. Copies at most size - 1 characters and a NUL; gives the characters
// copied, or `size` when the name was cut, and 0 for a handle that is not a module's.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
