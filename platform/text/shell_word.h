#pragma once
// Texts given to a POSIX shell, for the commands a program prints for its user to run
// and the command lines tests build.

#include <string>
#include <string_view>

// `text` as one word of a shell command: as it stands when it holds nothing a shell
// reads specially, else in single quotes, an apostrophe written as '\''.
std::string ShellWord(std::string_view text);
