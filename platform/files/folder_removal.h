#pragma once
// A folder removed with everything in it, from anywhere, a signal handler too: only
// system calls, nothing allocated. A symbolic link inside is removed, never followed;
// nor is one at `path` itself. What cannot be removed stays.

void RemoveFolderWhole(const char* path);
