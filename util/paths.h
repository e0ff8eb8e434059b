#pragma once
// Names of files: temporary names, a path with another extension, and the one name
// a file has on this computer.

#include "platform/win/types.h"

#include <string>

// A name in the temporary folder: up to three characters of the prefix, a
// hexadecimal number and ".TMP". With `unique` 0 the number is chosen so that the
// file is new, and the file is created empty to keep the name taken; otherwise the
// number is the low 16 bits of `unique` and nothing is created. Non-zero on success.
BOOL CreateTemporaryFileName(std::string& name, const char* prefix, UINT unique);

// The path with the extension of its file name (from its last ".") replaced by
// `extension`; a name without one gets it appended.
std::string ReplaceExtension(const char* path, const char* extension);

// The path's universal name: the absolute path with every ".", ".." and symbolic link
// resolved, so that all the names of one file give the same text. The file itself
// need not exist yet. Copies it with its NUL when it fits in `size` bytes and gives
// true; otherwise the buffer holds an empty text and the result is false.
bool GetUniversalPathName(const char* path, char* buffer, int size);
