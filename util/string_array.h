#pragma once
// Splitting a text into an array of strings and joining one back.

#include <string>
#include <vector>

// Replaces the array's contents with the parts of `text` between separators. An
// empty separator splits into single characters; a null separator keeps the text
// whole. A separator at the end gives no empty last part; an empty text gives none.
void SplitString(const char* text, const char* separator, std::vector<std::string>& parts);

// The elements with the separator between each two; a null separator puts one zero
// character there.
std::string JoinStringArray(const std::vector<std::string>& parts, const char* separator);
