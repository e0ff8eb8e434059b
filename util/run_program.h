#pragma once
// Starting another program.

#include "platform/win/types.h"

// Runs the program file `path` as it is, never through a shell; a path without "/" is
// looked up on PATH. `arguments` (null or empty for none) is split into words as
// programs on Windows split their command line (util/command_words.h); the words go to
// the program byte for byte, as file names do. The program inherits the environment
// and the open descriptors.
//
// With `wait`, returns when the program has ended; meanwhile, every 100 ms, only
// repaint requests are delivered, so that windows stay painted while no input, timer
// or posted message is taken. `exitCode`, when given, then receives 1 when the program
// failed (a non-zero exit code or ended by a signal) and 0 otherwise. Without `wait`
// the program is left running and the system, not this process, collects its end.
//
// Non-zero when the program started; 0 when it could not (missing, not executable).
BOOL RunProgram(const char* path, BOOL wait, const char* arguments, int* exitCode = nullptr);
