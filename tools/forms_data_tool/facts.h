#pragma once
// The facts of a return as text, one line each, written into a forms-data file by
// the form-content component's own saving, which lays them onto the templates of a
// forms folder:
//
//   # a comment
//   form SA100 SA100             a new instance of the form (list code, then the tab
//                                name its file record carries); the lines below fill it
//   900 = 1234567890             box "900" at box instance 0, row 0, column 0
//   8.1 @1 = 250.00              box instance 1 of a repeating box
//   1 3,2 = Y                    row 3, column 2 of the grid "1"
//   F101 = 1 High Street\n...    "\n" stands for a line break (CR LF)
//
// Tick boxes take "Y" for ticked. A facts file is UTF-8; its texts become the system's
// Windows-1252, so a line holding a character Windows-1252 lacks, or bytes that are not
// UTF-8, is refused. No line holds a NUL byte either, nor any other control character
// that XML forbids (those below 32 but tab, line feed and carriage return). Such a
// refusal names the line and the column, counted in characters. Comment lines are not
// read.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class FactsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Box IDs, texts, form codes and tab names are the system's Windows-1252 texts.
struct BoxFact {
  int line = 0;
  std::string boxId;
  std::int32_t boxInstance = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::string text;
};

// One instance of a form and the facts that fill it.
struct FormFacts {
  int line = 0;
  std::string code;
  std::string tabName;
  std::vector<BoxFact> boxes;
};

// Writes the facts into `target` (XML when it ends in ".xml" or ".qvx", else binary).
// Nothing is written when a line cannot be read, when a form has no template in the
// forms folder, or when a fact has no place on its form's template: FactsError names
// the file `factsName` and the line of each.
void WriteFormsData(std::string_view facts, const std::string& factsName,
                    const std::string& formsFolder, const std::string& target);
