#pragma once
// The process's one command line. Linux hands a program its arguments one by one;
// the program rebuilds the line from them at start-up and sets it here, before any
// other thread runs, so that code reading the raw line finds it.

#include "platform/win/types.h"

#include <string>

// Empty until the program sets it. The text stays valid until the next SetCommandLineA.
LPCSTR GetCommandLineA();
void SetCommandLineA(std::string line);
