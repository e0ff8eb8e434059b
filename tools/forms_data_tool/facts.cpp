/*
 * Turns the text of a facts file into a forms-data file in two stages. ReadFacts checks and parses
 * the lines into forms with their box facts, and stops at the first bad line. WriteFormsData then
 * loads each form's template, stores the facts in the document's form list and asks UnplacedFacts
 * which of them the template drops. Problems of this second stage are gathered over the forms and
 * thrown together, and the document is saved only when there are none.
 */
#include "tools/forms_data_tool/facts.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <tuple>

#include "formcontent/form_set_document.h"
#include "formcontent/template_file_map.h"
#include "platform/text/encoding.h"
#include "platform/xml/forbidden_characters.h"
#include "tools/forms_data_tool/fact_placement.h"

namespace {

// A file counts a repeating box's instances from 1 in 32 bits.
constexpr std::int32_t kMaxBoxInstance = std::numeric_limits<std::int32_t>::max() - 1;

// Scans left to right and skips both characters of a match. A backslash before anything else is
// kept, and there is no way to write a literal backslash followed by n: two backslashes and an n
// give one backslash and a line break.
std::string WithLineBreaks(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\\n") {
      result += "\r\n";
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// A line of the facts, named as "facts:line" in messages.
struct Place {
  // Held by reference, so the name must outlive the Place.
  const std::string& factsName;
  int line = 0;
};

std::string Where(const Place& place) {
  return place.factsName + ":" + std::to_string(place.line) + ": ";
}

// `value` in upper-case hexadecimal, at least `digits` of them.
std::string Hex(char32_t value, int digits) {
  // Eight hexadecimal digits are the most a 32-bit value needs, and callers ask for a width of 2
  // or 4, so 16 bytes hold the text and its NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// "a NUL byte", or "the control character 0x0B".
std::string ForbiddenCharacterName(char c) {
  if (c == '\0') return "a NUL byte";
  return "the control character 0x" + Hex(static_cast<unsigned char>(c), 2);
}

[[noreturn]] void Refuse(const Place& place, const std::string& problem) {
  throw FactsError(Where(place) + problem);
}

// Columns count characters, as an editor shows them.
std::string Column(std::string_view line, std::size_t offset) {
  // Windows-1252 has one byte for each character, so the size of the converted prefix is the
  // number of characters before `offset`. In "F300 = Café " the é takes two bytes of UTF-8: a bad
  // byte at offset 13 has 12 characters before it and is at column 13.
  return "column " + std::to_string(AnsiFromUtf8(line.substr(0, offset)).size() + 1);
}

// A line's texts become the system's Windows-1252, which must hold them whole. A box
// text ends at a NUL wherever it is read, and no message can carry the other control
// characters XML forbids: a forms-data file holds none of them.
void CheckLine(std::string_view line, const Place& place) {
  // Malformed bytes are refused first, because the next check reads the line as code points.
  if (const std::size_t at = FindMalformedUtf8(line); at != std::string_view::npos) {
    // The cast to unsigned char keeps a byte such as 0xA3 from being sign-extended to FFFFFFA3
    // where char is signed.
    Refuse(place, "the byte 0x" + Hex(static_cast<unsigned char>(line[at]), 2) + " at " +
                      Column(line, at) + " is not UTF-8");
  }
  if (const auto character = FindNonAnsiCharacter(line)) {
    Refuse(place, "the character U+" + Hex(character->codePoint, 4) + " at " +
                      Column(line, character->offset) + " is not in Windows-1252");
  }
  if (const std::size_t at = FindForbiddenXmlCharacter(line); at != std::string_view::npos) {
    Refuse(place, ForbiddenCharacterName(line[at]) + " at " + Column(line, at));
  }
}

// `what` names the number in messages.
std::int32_t Number(const std::string& word, const char* what, const Place& line,
                    std::int32_t largest) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // Range is tested before form, so a number too big for 32 bits is reported as out of range even
  // when letters follow it.
  if (error == std::errc::result_out_of_range || (error == std::errc() && number > largest)) {
    Refuse(line, std::string(what) + " " + word + " is out of range (0 to " +
                     std::to_string(largest) + ")");
  }
  // from_chars accepts a minus sign and stops at the first character that is no digit. Hence "-1"
  // is caught by its sign, "5x" by the end pointer and an empty word by the error code.
  if (error != std::errc() || end != word.data() + word.size() || number < 0) {
    Refuse(line, std::string(what) + " '" + word + "' is not a number");
  }
  return number;
}

BoxFact ReadBoxFact(const std::string& text, const Place& line) {
  // The first " = " splits the line, so a text may hold another one. For "8.1 @1 = 250.00" the box
  // is "8.1", the instance 1 and the text "250.00". "900 = " with nothing after the last space
  // gives an empty text, while "900 =" is refused.
  const std::size_t equals = text.find(" = ");
  if (equals == std::string::npos) Refuse(line, "expected 'box = text': " + text);
  BoxFact fact;
  fact.line = line.line;
  fact.text = AnsiFromUtf8(WithLineBreaks(std::string_view(text).substr(equals + 3)));
  std::istringstream words(text.substr(0, equals));
  words >> fact.boxId;
  fact.boxId = AnsiFromUtf8(fact.boxId);
  constexpr std::int32_t kLargestCell = std::numeric_limits<std::int32_t>::max();
  // The words after the box ID may come in either order, and a repeated one replaces the one
  // before it.
  for (std::string word; words >> word;) {
    const std::size_t comma = word.find(',');
    if (word.starts_with('@')) {
      fact.boxInstance = Number(word.substr(1), "the box instance", line, kMaxBoxInstance);
    } else if (comma != std::string::npos) {
      fact.row = Number(word.substr(0, comma), "the row", line, kLargestCell);
      fact.column = Number(word.substr(comma + 1), "the column", line, kLargestCell);
    } else {
      Refuse(line, "unknown word '" + word + "' in: " + text);
    }
  }
  return fact;
}

// A file holds a repeating box's instances without a gap: one after a gap would be lost
// when the file is read, and a huge one would have every instance before it walked.
std::vector<const BoxFact*> FactsAfterAGap(const FormFacts& form) {
  using Cell = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>;
  // All cells are collected before any is tested, so the instances of a box may be given in any
  // order.
  std::set<Cell> given;
  for (const BoxFact& fact : form.boxes) {
    given.emplace(fact.boxId, fact.row, fact.column, fact.boxInstance);
  }
  std::vector<const BoxFact*> afterAGap;
  for (const BoxFact& fact : form.boxes) {
    // Only the first instance after a gap is reported: with @0, @2 and @3 given, @2 lacks @1 but
    // @3 has @2 before it. The pointers returned point into `form.boxes`, which must not change
    // while they are used.
    if (fact.boxInstance > 0 &&
        !given.contains({fact.boxId, fact.row, fact.column, fact.boxInstance - 1})) {
      afterAGap.push_back(&fact);
    }
  }
  return afterAGap;
}

std::string Describe(const BoxFact& fact) {
  return "box '" + Utf8FromAnsi(fact.boxId) + "' @" + std::to_string(fact.boxInstance) + " " +
         std::to_string(fact.row) + "," + std::to_string(fact.column);
}

std::vector<FormFacts> ReadFacts(std::string_view facts, const std::string& factsName) {
  std::vector<FormFacts> forms;
  std::istringstream lines{std::string(facts)};
  Place place{factsName};
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank and comment lines are skipped, so messages give the line numbers an
    // editor shows.
    ++place.line;
    // getline leaves the carriage return of a CR LF ending, which would otherwise become part of
    // the fact's text.
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty() || line.starts_with('#')) continue;
    CheckLine(line, place);
    if (line.starts_with("form ")) {
      std::istringstream words(line.substr(5));
      FormFacts form;
      form.line = place.line;
      std::string rest;
      // Exactly two words must follow "form": a third one makes the second extraction succeed and
      // the line is refused.
      if (!(words >> form.code >> form.tabName) || (words >> rest)) {
        Refuse(place, "expected 'form CODE TAB': " + line);
      }
      form.code = AnsiFromUtf8(form.code);
      form.tabName = AnsiFromUtf8(form.tabName);
      forms.push_back(std::move(form));
      continue;
    }
    if (forms.empty()) Refuse(place, "a box before the first form: " + line);
    forms.back().boxes.push_back(ReadBoxFact(line, place));
  }
  return forms;
}

}  // namespace

void WriteFormsData(std::string_view facts, const std::string& factsName,
                    const std::string& formsFolder, const std::string& target) {
  const std::vector<FormFacts> forms = ReadFacts(facts, factsName);
  const std::string notWritten = "'" + target + "' is not written: ";
  std::error_code error;
  // The overload with an error code does not throw, so a path that cannot be examined is reported
  // as a missing folder too.
  if (!std::filesystem::is_directory(formsFolder, error)) {
    throw FactsError(notWritten + "there is no forms folder '" + formsFolder + "'");
  }
  // Each problem on a line of its own.
  std::string problems;
  const auto report = [&](int line, const std::string& problem) {
    problems += "\n" + Where({factsName, line}) + problem;
  };

  CFormSetDocument document(formsFolder, "");
  CFormList& list = document.GetFormList();
  for (const FormFacts& form : forms) {
    const std::string templateName = TemplateFileFor(formsFolder, form.code);
    if (templateName.empty()) {
      report(form.line, "the forms folder '" + formsFolder + "' has no template for the form '" +
                            Utf8FromAnsi(form.code) + "'");
      continue;
    }
    CFormInvisible formTemplate(CFormInvisible::DataOnly);
    if (!formTemplate.LoadForm((formsFolder + "/" + templateName).c_str(), false)) {
      report(form.line, "the template '" + templateName + "' cannot be loaded");
      continue;
    }
    const std::vector<const BoxFact*> afterAGap = FactsAfterAGap(form);
    for (const BoxFact* fact : afterAGap) {
      report(fact->line, Describe(*fact) + " follows a gap: the instance before it is not given");
    }
    // A form with a gap is left out of the list and not tested for unplaced facts. The file is not
    // written anyway, and the loop goes on to find the problems of the other forms.
    if (!afterAGap.empty()) continue;
    const std::int32_t instance =
        list.AddForm(form.code, form.tabName, CFormList::AfterAdding::SelectNewInstance);
    for (const BoxFact& fact : form.boxes) {
      // As a file's box is loaded: its 1-based instance counts towards the box's instances.
      list.StoreLoadedBox(fact.boxId, fact.row, fact.column, fact.boxInstance + 1, fact.text);
    }
    // UnplacedFacts reads the texts from the list, so the facts must be stored there first.
    for (const BoxFact* fact : UnplacedFacts(formTemplate, list, form, instance)) {
      report(fact->line, Describe(*fact) + " has no place on the template '" + templateName + "'");
    }
  }
  // Thrown before Save is reached, which is what keeps the target from being touched when any fact
  // was reported.
  if (!problems.empty()) {
    throw FactsError(notWritten + "facts the templates cannot take" + problems);
  }
  if (!document.Save(target)) throw FactsError(document.GetErrorText());
}
