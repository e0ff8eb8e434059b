#pragma once
// The program's own keywords among its arguments: "LOMUX=" (or "lomux=") and the return
// file, "URL=" (or "url=") and the submission target, and "IRMARK". The keywords may be
// written as switches ("/LOMUX=...", "-IRMARK"). Every other argument belongs to the
// class library's parser.
//
// Each argument is read as the program was given it, so a path holding white space or
// quotes arrives whole and a keyword in another argument never runs into it.

#include <string>
#include <vector>

struct LomuxKeywords {
  std::string returnFilePath;
  std::string submissionUrl;
  bool irmarkOnly = false;
};

// `arguments` start with the program's name. A keyword's value is the rest of its
// argument; a value that opens with a double quote, as in LOMUX="/my returns/r.qvz",
// runs to the closing quote without them. The keywords are case-sensitive: "LOMUX=" is
// looked for first, "lomux=" only when it is absent. "IRMARK" counts only as an argument
// of its own.
LomuxKeywords ReadLomuxKeywords(const std::vector<std::string>& arguments);

// The arguments for the class library's parser: the program's name and its own
// keywords left out.
std::vector<std::string> FrameworkWords(const std::vector<std::string>& arguments);

// The one command-line text of the process, as a program started with one line would
// have it: an argument that holds white space, and no quote, is put in double quotes.
std::string BuildCommandLine(const std::vector<std::string>& arguments);
