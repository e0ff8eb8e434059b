#pragma once
// One argument read straight from the process's command line, written as "/", the
// name (in any case), white space and the value.

#include <string>

// True when found: `value` then holds every character up to the next "/" or the end,
// trimmed of white space (empty when nothing follows). So a value never holds "/",
// and a name at the very end of the line, with no white space after it, is not found.
bool GetCommandLineArg(const char* name, std::string& value);
