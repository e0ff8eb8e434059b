#pragma once
// The saved message file escapes every "&" of its values, those of the texts that
// "Reserved.csv" put there included; this turns those texts back into references.
// The file is UTF-8 and is repaired as bytes.

#include <string>

// Leaves the file as it was when "Reserved.csv" cannot be read; replaces it through a
// temporary file otherwise.
void ReplaceDoublyEncodedCharacters(const std::string& path);
// The same for a file just written with the bytes `saved`, which need not be read back.
void ReplaceDoublyEncodedCharacters(const std::string& path, const std::string& saved);
