#pragma once
// Edits of NUL-terminated character arrays in place; each returns its first argument.

#include <string>

char* strltrim(char* text);
char* strrtrim(char* text);
char* strbtrim(char* text);
char* strStripChar(char* text, char c);
// Removes every `c` from the string itself and returns its text.
const char* strStripChar(std::string& text, char c);
// Upper-cases the first character and every one that follows white space.
char* strUCaseWords(char* text);
// Copies at most size - 1 bytes, pads a shorter source with zeros and always ends
// with a zero at size - 1; a size of 0 writes nothing.
char* strnzcpy(char* destination, const char* source, std::size_t size);
