#pragma once
// The program's own keywords on its command line: "LOMUX=" (or "lomux=") and the
// return file, "URL=" (or "url=") and the submission target, and "IRMARK". The
// keywords may be written as switches ("/LOMUX=...", "-IRMARK"). Everything else on
// the line belongs to the class library's parser.

#include <string>
#include <string_view>
#include <vector>

struct LomuxKeywords {
  std::string returnFilePath;
  std::string submissionUrl;
  bool irmarkOnly = false;
};

// Rebuilds the one command line the program reads from its arguments, program name
// first. A keyword's value that holds white space is put in double quotes, so that
// a path given as one argument reaches the filing road whole, however the shell
// quoted it.
std::string BuildCommandLine(const std::vector<std::string>& arguments);

// Reads the keywords from the whole line. A value in double quotes runs to the
// closing quote; an unquoted value ends at the first white space, so a later keyword
// never becomes part of an earlier one's value. "IRMARK" counts only as a word of
// its own. The keywords are case-sensitive: "LOMUX=" is looked for first, "lomux="
// only when it is absent.
LomuxKeywords ReadLomuxKeywords(std::string_view commandLine);

// The words of the line for the class library's parser: the program name and the
// program's own keywords left out, quotes removed.
std::vector<std::string> FrameworkWords(std::string_view commandLine);
