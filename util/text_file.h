#pragma once
// Whole text files in the system's single-byte code page. A file that cannot be
// read or written raises Exception with the path and the system's reason; the
// functions that return a flag return 1 whenever they return.

#include "platform/files/regular_file.h"
#include "platform/win/types.h"

#include <cstddef>
#include <string>
#include <vector>

// The whole file, up to its first zero byte if it holds one. Only a regular file is
// read; one over `maxBytes` is refused before it is read.
BOOL LoadAnsiTextFileIntoString(const char* path, std::string& text,
                                std::size_t maxBytes = kNoFileLimit);
std::string LoadAnsiTextFileIntoString(const char* path, std::size_t maxBytes = kNoFileLimit);

// One element per line. A carriage return ends a line, and a line feed right after
// it belongs to that line break; the text after the last break is the last element
// (empty when the file ends with a break). An empty file leaves `lines` untouched.
BOOL LoadAnsiTextFileIntoStringArray(const char* path, std::vector<std::string>& lines);

// Replace the file's contents by way of a temporary file beside it, so that a
// failure leaves the former file whole. Writing to a symbolic link replaces the
// file it names.
BOOL WriteStringToAnsiTextFile(const char* path, const char* text);
// The elements separated by "\r\n", with none after the last.
BOOL WriteStringArrayToAnsiTextFile(const char* path, const std::vector<std::string>& lines);
