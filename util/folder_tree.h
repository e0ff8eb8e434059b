#pragma once
// Creating, deleting and searching folder trees. Paths use "/". The walks never
// follow a symbolic link: a link is deleted or examined as itself, so nothing
// outside the tree is ever touched.

#include "platform/win/types.h"

#include <string>

// Creates every missing folder of the path; non-zero on success.
BOOL CreateDirectoryPath(const char* path);

// Deletes the folder with all its files and sub-folders, hidden ones included,
// first making read-only entries writable. Fails at the first entry it cannot
// delete; a folder path that is itself a link fails with nothing deleted.
BOOL DeleteDirectoryTree(const char* folder);

// Empties a drive that is not fixed. Every drive counts as fixed here, so it
// deletes nothing and returns 0.
BOOL DeleteDisk(char driveLetter);

// Searches the folder tree depth first for a file named `name` (letter case
// ignored); on a hit `path` receives its full path and the result is non-zero.
BOOL FindFile(const char* name, const char* folder, std::string& path);

// The full path of the first entry matching the pattern (with `filesOnly`, the
// first that is not a folder) goes to `path` when given, else an empty text there.
bool SearchForFileLocation(const char* pattern, std::string* path = nullptr,
                           bool filesOnly = false);
